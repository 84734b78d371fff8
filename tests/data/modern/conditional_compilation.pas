unit Conditions;

{$mode objfpc}{$H+}

interface

type
{$ifdef FPC}
TSize = SizeInt;
{$else}
TSize = Integer;
{$endif}
TThing = class
private
  {$IFDEF DEBUG}
FTrace: Boolean;
  {$ENDIF}
FSize: TSize;
end;

implementation

{$IFDEF UNIX}
procedure Open(const Name: string);
{$ELSE}
procedure Open(const Name: string; Mode: Integer);
{$ENDIF}
begin
  {$IFDEF UNIX}
if Exists(Name) then
begin
  {$ELSE}
if Exists(Name, Mode) then
begin
  {$ENDIF}
Load(Name);
end;
Work({$IFDEF FPC}1{$ELSE}2{$ENDIF});
try
Run;
{$ifdef CATCH}
except
Report;
{$else}
finally
Release;
{$endif}
end;
end;

end.
