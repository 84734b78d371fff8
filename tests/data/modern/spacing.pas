unit Spacing;

interface

type
  TBox < T > = class
    FItems: specialize TFPGList<T>;
    FMap: TDictionary<string,TList<Integer>>;
    function Max<T>(A,B:T):T;
    procedure Old; deprecated   'use New';
  end;
  IThing = interface (IUnknown)
  end;
  TColor = ( Red , Green );

function Puts(S:PChar):Integer;external 'c' name 'puts';

implementation

procedure Run(const X:Double;P:Pointer);
var
  A:array [-1..1] of Integer;
  C:Char;
  Kind:(kOne,kTwo);
begin
  Foo( - 1);
  Foo( +1,-X,not Done);
  Q( @X);
  A[ -1]:=A[0]-1;
  P:=@@Run;
  X:=-X*(Y-2)/Z;
  if(A[0]>=1)and(A[1]<>2)or not(C in['a'..'z'])then
    Writeln(X : 8 : 2,' ',A[0]:3);
  WriteStr(S,X:0:1);
  Inc(A[0],Ord(C)mod 2 div 1 shl 3);
  S:='x'+#13#10+S;
  B:=TBox<Integer>.Create;
  P:=P^ . Next^.Next;
  if P^=nil then Exit;
  Sub(A,B);   // kept apart
  Sub(A,B);{ attached }
end;

end.
