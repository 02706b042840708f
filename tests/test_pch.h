// What nearly every test source includes, parsed once for all the test programs: the
// test framework alone took most of a small test's compile.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
