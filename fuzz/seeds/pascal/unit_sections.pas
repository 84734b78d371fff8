unit Shapes;

interface

uses SysUtils, Classes;

type
  TShape = class(TObject)
  private
    FSide: Integer;
  protected
    function Area: Double; virtual;
  public
    constructor Create(ASide: Integer);
    destructor Destroy; override;
    property Side: Integer read FSide write FSide;
  published
  end;

  TPoint2 = record
    X, Y: Single;
    case Boolean of
      True: (Packed: Int64);
      False: (Lo, Hi: Integer);
  end;

const
  Limits: array[0..2] of Integer = (1, $FF, $7FFFFFFF);
  Name = 'shapes';

var
  Count: Integer;

procedure Reset; forward;

implementation

constructor TShape.Create(ASide: Integer);
begin
  inherited Create;
  FSide := ASide;
end;

destructor TShape.Destroy;
begin
  inherited;
end;

function TShape.Area: Double;
begin
  Result := FSide * FSide;
end;

procedure Reset;
begin
  Count := 0;
end;

initialization
  Reset;
finalization
end.
