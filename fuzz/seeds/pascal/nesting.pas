begin begin begin begin x; end end end end;
if a then if b then if c then d else e else f;
