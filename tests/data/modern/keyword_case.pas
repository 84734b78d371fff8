unit KeywordCase;

interface

type
  TReader = class
  strict private
    FRead: Boolean;
    FOn: Integer;
  public
    procedure Run(out Read: Boolean); virtual; abstract;
    property Default: Integer read FOn write FOn default 0;
    property Items[Index: Integer]: Integer read GetItem; default;
  end;
  THelper = class helper for TReader
  end;
  TList = specialize TFPGList<Integer>;
  generic TBox<T> = class
  end;

resourcestring
  SOn = 'on';

threadvar
  Read: Boolean;

operator + (A, B: TReader): TReader;

implementation

procedure Work;
var
  On, Default, Strict, Otherwise: Integer;
begin
  On := Default + Strict;
  try
    Otherwise := On;
  except
    on E: Exception do
      Read := False;
  end;
  case On of
    1: Default := 2;
  otherwise
    Strict := 3;
  end;
end;

finalization
  Read := True;
end.
