// A fresh engine per test, with its persistent folder in a temp folder.
#pragma once

#include "engine/Engine.h"
#include "engine/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>

namespace twtest {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        eng::files::setPersistentDataPath(saveDir.str());
        eng::files::setDataPath(TW_TEST_DATA_DIR);
        // Made after the folders are set: it starts from them, with preferences of its own.
        engine = std::make_unique<eng::Engine>();
    }
    ~EngineFixture() override {
        engine.reset();
        eng::files::resetPaths();
    }
    // Runs n headless frames of 1/60 s.
    void frames(int n = 1) { engine->stepFrames(n); }

    TempDir saveDir;
    std::unique_ptr<eng::Engine> engine;
};

}  // namespace twtest
