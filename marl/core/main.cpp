/*
 * Runs the program through HostMain, whose result becomes the exit code.
 */
#include "marl/core/HostMain.h"

int main(int argc, char** argv) {
  const std::string title = "Pebbleford";
  const std::string font_file_name = "Linds.ttf";
  return marl::HostMain(title, font_file_name, 640, 480, argc, argv);
}
