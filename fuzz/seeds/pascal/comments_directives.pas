{$MODE OBJFPC}{$H+}
(* An old style comment
   over three lines *)
unit C;
{ a brace comment { with a brace inside }
interface
// a line comment with 'quotes' and {braces}
{$IFDEF UNIX}
uses BaseUnix;
{$ELSE}
uses Windows;
{$ENDIF}
implementation
procedure P; (* between *) begin { here } end; // after
{$I included.inc}
end.
