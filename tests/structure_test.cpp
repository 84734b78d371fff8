// Whole units re-indented from their structure: sections, routines, class
// and record bodies, statements, comments and assembler.
#include <gtest/gtest.h>

#include "support/format_helpers.h"

namespace zandrel::testing {
namespace {

void ExpectFormats(const char* input, const char* expected, const TFormatOptions& options = DefaultOptions()) {
    EXPECT_EQ(FormatLines(Lines(input), options), Lines(expected));
}

TEST(Structure, RoutineBodyStatementsStandAtTheirColumns) {
    ExpectFormats(R"(
unit Foo;
interface
implementation
procedure TFoo.Bar(A: Integer);
var
I: Integer;
begin
if A > 0 then
begin
for I := 1 to A do
FX := FX + I;
end
else
FX := -1;
case A of
1: FX := 2;
else
FX := 4;
end;
try
Bar(A - 1);
except
on E: Exception do
raise;
end;
end;
end.)",
                  R"(
unit Foo;
interface
implementation
procedure TFoo.Bar(A: Integer);
var
  I: Integer;
begin
  if A > 0 then
  begin
    for I := 1 to A do
      FX := FX + I;
  end
  else
    FX := -1;
  case A of
    1: FX := 2;
    else
      FX := 4;
  end;
  try
    Bar(A - 1);
  except
    on E: Exception do
      raise;
  end;
end;
end.)");
}

TEST(Structure, ClassAndRecordBodiesAndTypeSections) {
    ExpectFormats(R"(
unit Bar;
interface
uses
SysUtils;
type
TFoo = class;
TBar = class(TBase);
TRef = class of TFoo;
TProc = procedure(Sender: TObject);
TRec = record
A: Integer;
end;
TBaz = class(TBase)
private
FX: Integer;
public
procedure Bar;
end;
var
P: procedure;
I: Integer;
procedure X;
implementation
end.)",
                  R"(
unit Bar;
interface
uses
  SysUtils;
type
  TFoo = class;
  TBar = class(TBase);
  TRef = class of TFoo;
  TProc = procedure(Sender: TObject);
  TRec = record
    A: Integer;
  end;
  TBaz = class(TBase)
  private
    FX: Integer;
  public
    procedure Bar;
  end;
var
  P: procedure;
  I: Integer;
procedure X;
implementation
end.)");
}

TEST(Structure, LocalSectionsNestedRoutinesAndForwardDeclarations) {
    ExpectFormats(R"(
unit U;
interface
implementation
procedure First;
begin
end;
procedure Second; forward;
procedure Second;
const
C = 1;
type
TLocal = record
X: Integer;
end;
procedure Nested;
begin
end;
begin
repeat
Nested;
until C > 0;
end;
end.)",
                  R"(
unit U;
interface
implementation
procedure First;
begin
end;
procedure Second; forward;
procedure Second;
const
  C = 1;
type
  TLocal = record
    X: Integer;
  end;
  procedure Nested;
  begin
  end;
begin
  repeat
    Nested;
  until C > 0;
end;
end.)");
}

TEST(Structure, ConditionsAndArgumentListsContinueOneStepRight) {
    ExpectFormats(R"(
program P;
begin
if A and
B and
C then
Foo(1,
2);
if X then Y := 1;
Z := 2;
end.)",
                  R"(
program P;
begin
  if A and
    B and
  C then
    Foo(1,
      2);
  if X then Y := 1;
  Z := 2;
end.)");
}

TEST(Structure, CommentLinesWithOneBlankAfterTheBraceStandOneStepLeft) {
    ExpectFormats(R"(
program P;
begin
{ text }
{text}
{  text}
{
x := 1;
}
end.)",
                  R"(
program P;
begin
{ text }
  {text}
  {  text}
{
  x := 1;
  }
end.)");
}

TEST(Structure, AssemblerIsPassedThroughAsWritten) {
    ExpectFormats(R"(
unit A;
interface
implementation
procedure Body; assembler;
asm
  MOV EAX, 1
    ADD EAX,2   
end;
procedure Stmt;
begin
x:=1;
  asm
     nop
  end;
end;
end.)",
                  R"(
unit A;
interface
implementation
procedure Body; assembler;
asm
  MOV EAX, 1
    ADD EAX,2
end;
procedure Stmt;
begin
  x := 1;
  asm
     nop
end;
end;
end.)");
}

TEST(Structure, ProgramRoutinesAfterAVarSectionKeepItsIndentation) {
    ExpectFormats(R"(
program P;
var
I: Integer;
procedure X;
begin
end;
begin
end.)",
                  R"(
program P;
var
  I: Integer;
  procedure X;
  begin
  end;
begin
end.)");
}

TEST(Structure, IndentationIsLimitedTo85Columns) {
    std::vector<std::string> input = {"program P;", "begin"};
    for (int i = 0; i < 60; ++i) input.push_back("begin");
    input.push_back("x := 1;");
    TFormatOptions options = DefaultOptions();
    options.Step = 4;
    const auto output = FormatLines(input, options);
    EXPECT_EQ(output.back(), std::string(85, ' ').append("x := 1;"));
}

TEST(Structure, DeepNestingAndUnbalancedSourceAreTolerated) {
    std::vector<std::string> input;
    for (int i = 0; i < 100000; ++i) input.push_back("begin");
    for (int i = 0; i < 100010; ++i) input.push_back("end;");
    input.push_back("else x;");
    input.push_back("procedure Q; forward;");
    const auto output = FormatLines(input);
    ASSERT_EQ(output.size(), input.size());
    EXPECT_EQ(output.back(), "procedure Q; forward;");
}

}  // namespace
}  // namespace zandrel::testing
