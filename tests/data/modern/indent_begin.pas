program IndentBegin;

begin
if Ready then
begin
Start;
end
else
begin
Stop;
end;
if Ready then begin
Start;
end;
if Small then
begin
Grow;
end else if Large then
begin
Shrink;
end else
begin
Keep;
end;
for I := 0 to 9 do
begin
Step(I);
end;
with Form do
try
Show;
finally
Free;
end;
if Empty then
repeat
Fill;
until Full;
case Mode of
1:
begin
First;
end;
end;
end.
