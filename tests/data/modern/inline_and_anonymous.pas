program InlineAndAnonymous;

procedure Run;
begin
var Count:=0;
    var Name:string:='x';
  const Limit=10;
for var I:=0 to Limit do
Inc(Count);
  Queue(
    procedure
    begin
      Inc(Count);
    end);
Sort(List,function(const A,B:Integer):Integer
begin
Result:=A-B;
end);
Handler:=procedure(Sender:TObject)
var
Local:Integer;
begin
Local:=1;
end;
Done;
end;

begin
Run;
end.
