unit M1;

interface

type
  IFoo = interface(IUnknown)
    ['{00000000-0000-0000-0000-000000000000}']
    procedure Bar;
  end;

  TFoo = class(TInterfacedObject, IFoo)
  private
    const Max = 10;
    class var Count: Integer;
  strict private
    FList: specialize TFPGList<Integer>;
  public
    class procedure Make;
    procedure Bar;
    property Items: Integer read FCount;
  end;

implementation

procedure TFoo.Bar;
var
  I: Integer;
begin
  if I > 0 then
  begin
    Foo(-1);
    Baz(@I);
  end
  else if I < 0 then
    Qux
  else
    Quux;
  try
    X;
  except
    on E: Exception do
      Y;
  else
    Z;
  end;
  case I of
    1: A;
    2:
      begin
        B;
      end;
  else
    C;
  end;
  { a comment
    spanning lines }
  Writeln('x'); // trailing
end;

class procedure TFoo.Make;
begin
end;

end.
