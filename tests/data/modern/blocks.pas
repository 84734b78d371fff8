program Blocks;

begin
if Ready then
begin
Start;
end;
if Ready then begin
Start;
end else begin
Stop;
end;
if Ready then
begin
Start;
end
else
begin
Stop;
end;
while Busy do
begin
Wait;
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
2: begin
Second;
end;
end;
begin
Nested;
end;
end.
