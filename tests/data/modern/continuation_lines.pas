unit Continuations;

interface

type
    TKind = (kNone, kFirst,
      kSecond, kThird
    );

  function Combine(const First: string;
                   const Second: string): string;

implementation

uses
  Classes, SysUtils,
  Types;

function Combine(const First: string;
                 const Second: string): string;
var
  NewCount,
  Index: Integer;
begin
      Result := First +
  Second;
    if (First <> '') and
       (Second <> '') then
      Result := Format('%s %s',
                       [First, Second]);
  Call(First,
    Second
  );
end;

end.
