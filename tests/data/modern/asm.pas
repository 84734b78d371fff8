unit AsmBodies;

interface

implementation

function Fast(X: Integer): Integer; assembler; nostackframe;
   asm
        mov eax, X
   @loop:
        dec eax
        jnz @loop
      end;

procedure Mixed;
begin
Prepare;
asm
      nop
    {$ifdef CPU64}
      push rax
    {$endif}
end;
if Ready then
asm
  int 3
end;
Finish;
end;

end.
