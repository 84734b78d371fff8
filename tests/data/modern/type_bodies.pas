unit TypeBodies;

interface

type
TShape=class;
TShapeClass=class of TShape;
EShape=class(Exception);
TSize=type Integer;
TNotify=procedure(Sender:TObject) of object;
TCompare=function(A, B:Pointer):Integer;
TCallback=reference to procedure(Value:Integer);

TShape=class(TPersistent)
private
FSize:TSize;
protected
procedure Changed; virtual;
public
constructor Create;
destructor Destroy; override;
published
property Size:TSize read FSize write FSize default 1;
end;

TSealed=class sealed(TShape)
strict private
FTag:Integer;
strict protected
procedure Tagged;
end;

TPoint=record
X, Y:Integer;
class operator Add(const A, B:TPoint):TPoint;
end;

TPacked=packed record
Flags:Byte;
end;

TOld=object(TBase)
Count:Integer;
procedure Reset;
end;

IShape=interface(IInterface)
['{6F1B4A7E-2C3D-4E5F-8A9B-0C1D2E3F4A5B}']
function Area:Double;
end;

IDispatchShape=dispinterface
['{6F1B4A7E-2C3D-4E5F-8A9B-0C1D2E3F4A5C}']
property Area:Double readonly dispid 1;
end;

TShapeHelper=class helper for TShape
function Twice:TSize;
end;

TIntegerHelper=type helper for Integer
function IsEven:Boolean;
end;

TStringHelper=record helper for string
function Size:Integer;
end;

TVariant=record
case Kind:Byte of
0:(AsInteger:Integer);
1:(AsByte:Byte;
    Spare:Byte);
end;

var
Origin:record
X, Y:Integer;
end;

implementation

end.
