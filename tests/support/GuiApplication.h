// Text and images need a Qt GUI application object; core tests that draw on real memory
// canvases call this first. The application lives until the test process ends.
#pragma once

void EnsureGuiApplication();
