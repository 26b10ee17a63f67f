// A small hidden window with its GL context current, for tests of GL objects; the test is
// skipped where no window can be opened.
#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "desktop/system/SdlWindow.h"

namespace rr {

class HiddenGlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_Init(SDL_INIT_EVENTS);
    WindowSettings s;
    s.width = windowWidth;
    s.height = windowHeight;
    s.hidden = true;
    s.vsync = false;
    std::string error;
    if (!window.Open(s, error)) GTEST_SKIP() << "no display (" << error << "); run under xvfb-run";
  }
  void TearDown() override {
    window.Close();
    SDL_Quit();
  }
  int windowWidth = 64, windowHeight = 64;  // a test may ask for another size before SetUp
  SdlWindow window;
};

}  // namespace rr
