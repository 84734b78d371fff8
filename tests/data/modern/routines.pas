program Routines;

   procedure Later; forward;

  function StrLen(P: PChar): Integer; cdecl; external 'c' name 'strlen';

function Sum(const Values: array of Integer;
Start: Integer = 0): Integer;
    const
Zero = 0;
  type
TIndex = Integer;
var
I: TIndex;

function Item(Index: TIndex): Integer;

procedure Check;
begin
Assert(Index >= Zero);
end;

begin
Check;
Result := Values[Index];
end;

label
Done;
begin
Result := Start;
for I := Low(Values) to High(Values) do
Inc(Result, Item(I));
end;

procedure Later;
begin
Writeln(Sum([1, 2, 3]));
end;

constructor TThing.Create(AOwner: TComponent);
begin
inherited Create(AOwner);
end;

destructor TThing.Destroy;
begin
inherited;
end;

class function TThing.Make: TThing;
begin
Result := TThing.Create(nil);
end;

begin
Later;
end.
