unit Low;
interface
function Add(a, b: LongInt): LongInt; cdecl; external 'libc' name 'add';
procedure Spin;
implementation
procedure Spin; assembler;
asm
  mov eax, 1
@loop:
  dec eax
  jnz @loop
end;
function Twice(x: Integer): Integer;
begin
  asm
    shl x, 1
  end;
  Result := x;
end;
end.
