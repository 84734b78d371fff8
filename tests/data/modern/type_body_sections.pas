unit TypeBodySections;

interface

type
TRegistry = class
public
const
MaxItems = 100;
MinItems = 1;
type
TItem = record
Name: string;
end;
TItemList = array of TItem;
private
class var
FInstances: Integer;
FLast: TRegistry;
var
FItems: TItemList;
class var FCount: Integer;
const Version = 2;
public
class constructor Create;
class destructor Destroy;
class function Instance: TRegistry; static;
class procedure Reset;
class property Count: Integer read FCount;
class operator Equal(A, B: TRegistry): Boolean;
procedure Add(const Item: TItem); overload;
procedure Add(const Name: string); overload;
property Items[Index: Integer]: TItem read GetItem; default;
end;

implementation

end.
