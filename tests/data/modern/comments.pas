{
    A licence header: its lines keep their places.

 **********************************************************************}
unit Comments;

interface

implementation

{ TThing }

    // The method below
procedure TThing.Run;
var
X: Integer; // the counter
Y: Integer;   { aligned }
begin
      { a comment
        spanning lines
          keeps its shape }
X := 1;
if X > 0 then
  // about the next line
Y := X
else
Y := 0;
 (* another
    comment *)
Y := X;     // aligned trailing
Z := Y;     // comments
        // before the end
end;

end.
