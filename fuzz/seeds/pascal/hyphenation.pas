unit H; interface type T = class end; const X = 1; var Y: Integer; implementation
procedure P; begin if X = 1 then Y := 2 else Y := 3; repeat Y := Y - 1 until Y = 0; try Y := 1 except Y := 2 end; try finally end; while Y > 0 do Dec(Y); end;
end.
