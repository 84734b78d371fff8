program Loops;
var i, j: Integer; s: string;
begin
for i:=1 to 10 do if i mod 2=0 then writeln(i) else if i>5 then begin j:=i shl 2; end else j:=0;
while j>0 do begin dec(j); if j=3 then break end;
repeat inc(j) until j>=10;
case j of 1,2: s:='low'; 3..9: begin s:='mid' end; else s:='high' end;
with s do ;
try
  try raise Exception.Create('x') except on E: Exception do writeln(E.Message) end;
finally
  s:=''
end;
if (i<>j) and not (i>j) or (i xor j=0) then goto 10;
10: writeln(s[1], #13#10, 'it''s', ^M);
end.
