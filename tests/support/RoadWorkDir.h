// A fresh temporary working directory for each road test, removed afterwards.
#pragma once

#include "RoadRunner.h"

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
        std::remove((dir_ + "/DataPellorin-AR.txt").c_str());
        rmdir(dir_.c_str());
    }
    std::string dir_;
};

}  // namespace road
