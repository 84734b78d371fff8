program P;
begin
  x := 1;
  lost := 2;
end.
