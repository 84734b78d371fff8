#include <gtest/gtest.h>
#include "platform/string_list.h"
TEST(Placeholder, Builds) { SUCCEED(); }
