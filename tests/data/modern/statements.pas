program Statements;

begin
if A then
B
else
C;
if A then B else C;
if A then
if B then
C
else
D;
if A then
B
else if C then
D
else if E then
begin
F;
end
else
G;
while A do
B;
for I := 0 to 9 do
for J := 9 downto 0 do
Put(I, J);
with Canvas do
Draw;
repeat
Step;
if Done then
Break;
until Finished
  or Stopped;
case Key of
'a'..'z', '_': Letter;
'0'..'9':
Digit;
#13:
if Ctrl then
Submit
else
NewLine;
else
Other;
Beep;
end;
case Mode of
mRead: Read;
otherwise
Write;
end;
try
Open;
try
Use;
finally
Close;
end;
except
on E: EAbort do
Exit;
on E: Exception do
begin
Log(E.Message);
raise;
end;
else
Recover;
end;
try
Risky;
except
Ignore;
end;
goto Done;
Done:
Finish;
end.
