begin
  x;asm nop
end;
end.
