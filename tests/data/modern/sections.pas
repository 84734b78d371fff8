UNIT Sections;

  INTERFACE

USES
  Classes,SysUtils,
  Types;

 TYPE
TCount=Integer;
      TPair=RECORD
  A,B:TCount;
     END;

CONST
Limit=10;
   Names:ARRAY[0..1]OF STRING=('a','b');

RESOURCESTRING
SHello='Hello';
    SWorld='World';

VAR
Counter:TCount;

    THREADVAR
Current:TCount;

  FUNCTION Twice(X:TCount):TCount;

IMPLEMENTATION

USES
Math;

   LABEL
Retry;

 FUNCTION Twice(X:TCount):TCount;
    BEGIN
Result:=X*2;
  END;

INITIALIZATION
Counter:=0;

FINALIZATION
        Counter:=-1;

END.
