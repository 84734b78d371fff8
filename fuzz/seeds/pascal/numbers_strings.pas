const
  A = $DEADBEEF;
  B = $0123456789ABCDEF;
  C = 1.5E-3;
  D = &777;
  E = %1010;
  F = #$41#66'C';
  G = 'unterminated
  H = '';
  I = 'a''b';
var k: Int64 = -$0123456789abcdef;
