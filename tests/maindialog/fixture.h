// The main dialog in this process: MAINDLG made from Tinko's own resources inside a stand-in
// main window, with the chisel objects, in a Windows directory of its own.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "program/inprocess.h"

namespace maindlgtest {

class MainDialogTest : public programtest::InProcessTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates and shows the dialog; its initialisation runs as at start-up.
  HWND Open();
  // Dispatches everything waiting, through the dialog manager.
  void Pump();
  std::vector<std::string> Items(int id);
  int Selected(int id);
  std::string Text(int id);
  // A user's click (twice: a double click) on the item of list `id` with this text.
  void ClickItem(int id, const std::string& text, bool twice = false);
  // The value of `key` in `section` of tinko.ini, "(missing)" when there is none.
  std::string Ini(const char* section, const char* key);
  // A fresh directory holding the named files (a trailing "/" makes a directory).
  std::string SoundDir(const std::vector<std::string>& names);
  static std::string Media(const std::string& file);  // the generated tune.mid or clip.avi

  HWND dlg_ = 0;

 private:
  std::string savedCwd_;
  std::vector<std::string> dirs_;
};

}  // namespace maindlgtest
