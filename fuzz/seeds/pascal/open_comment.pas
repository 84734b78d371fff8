(* never closed
begin
end.
