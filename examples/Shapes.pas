{ Shapes: a small unit to try Zandrel on.
  Run "scripts/run" to see it normalized. }
unit Shapes;

interface

uses
   SysUtils,Classes;

type
  TShapeKind = (skCircle, skSquare, skTriangle);

   TShape = CLASS(TObject)
   PRIVATE
      FKind:TShapeKind;
      FSize :Double;
      procedure SetSize(const Value:Double);
   Public
      constructor Create(AKind: TShapeKind; ASize: Double);
      function Area: Double; virtual;
      function Describe: string;
      property Kind: TShapeKind READ FKind;
      property Size: Double READ FSize WRITE SetSize;
   end;

   TShapeList = class(TList)
   public
      function Total: Double;
   end;

implementation

(* The sizes are in centimetres. *)
const
   HalfSqrt3 = 0.8660254;

constructor TShape.Create(AKind: TShapeKind; ASize: Double);
begin
inherited Create;
FKind:=AKind;
SetSize(ASize);
end;

procedure TShape.SetSize(const Value: Double);
begin
  if Value<0 then
    raise EArgumentException.Create('A size can''t be negative')
  else FSize:=Value;
end;

function TShape.Area: Double;
begin
      case FKind of
   skCircle: Result:=Pi*FSize*FSize/4;
   skSquare: Result:=FSize*FSize;
   skTriangle:Result:=HalfSqrt3*FSize*FSize/2;
   else
   Result:=0;
   end;
end;

function TShape.Describe: string;
begin
  try
    Result:=Format('%s of %.2f', [ClassName, Area]);
  except
    on E:Exception do
      Result:='?';// no description
  end;
end;

function TShapeList.Total: Double;
var
   I: Integer;
begin
   Result := 0;
   for I:=0 to Count-1 do
   begin
      Result:=Result+TShape(Items[I]).Area;
   end;
end;

end.
