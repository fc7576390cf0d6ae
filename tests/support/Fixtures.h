// The crafted polygon files of tests/fixtures/, read from the source tree.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace fixture {

// The text of tests/fixtures/NAME (NAME may name a file in a subdirectory);
// empty when there is no such file.
inline std::string Text(const std::string& name)
{
    std::string dir = __FILE__;  // tests/support/Fixtures.h
    dir = dir.substr(0, dir.rfind('/'));
    dir = dir.substr(0, dir.rfind('/'));
    std::ifstream f(dir + "/fixtures/" + name, std::ios::binary);
    std::stringstream text;
    text << f.rdbuf();
    return text.str();
}

}  // namespace fixture
