unit ContextWordsAsNames;

{ Words that are keywords only in some places, used as names: their
  declarations and references keep their spelling; where they act as
  keywords they take the keyword case. }

interface

type
  TEntry = record
    Generic: Integer;
    Package: string;
    Contains: Boolean;
    Operator: Char;
    Strict: Boolean;
  end;

  generic TBox<T> = class
  public
    generic class function From<U>(constref Value: U): T;
  end;

  TIntBox = specialize TBox<Integer>;
  PFarByte = ^Byte; far;

procedure Run(out Read: Boolean; var Out: Text);
operator >< (const A, B: TEntry): TEntry;
operator <= (const A, B: TEntry): Boolean;

implementation

var
  Out: Text;
  Specialize: Integer;
  Near: Pointer;
  Counter: Integer; cvar; public;

procedure Run(out Read: Boolean; var Out: Text);
begin
  Assign(Out, 'x');
  Rewrite(Out);
  Writeln(Out, Specialize);
  Specialize := Generic(Out) + Operator;
  Close(Out);
end;

end.
