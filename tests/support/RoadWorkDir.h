// A fresh temporary working directory for each road test, removed afterwards.
#pragma once

#include "tests/support/RoadRunner.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace road {

class WorkDirTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = MakeTempDir(); }
    void TearDown() override
    {
        for (const char* file :
             {"DataPellorin-AR.txt", "DataPellorin-CR.txt", "DataPellorin.txt", "DataPellorin_AR.txt"})
            std::remove((dir_ + "/" + file).c_str());
        rmdir(dir_.c_str());
    }
    std::string dir_;
};

}  // namespace road
