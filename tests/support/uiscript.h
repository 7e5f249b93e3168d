// Driving the platform's dialogs from inside a test process as a user would: real input
// through USER's input path, and scripts whose steps run one by one inside whatever modal
// loop is running (DialogBox, GetOpenFileName, a message box).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "win16/user.h"

namespace uiscript {

// Each step runs on a timer tick of `owner`: after the input and posted messages of the step
// before have been handled. Once the steps are done, a dialog still open two seconds later is
// cancelled, so that a script that went wrong never leaves a modal loop running.
void Script(HWND owner, std::vector<std::function<void()>> steps);
void StopScript(HWND owner);
// Dispatches everything waiting, through IsDialogMessage for `dlg` (0: none).
void Pump(HWND dlg);
// Every top-level window of the process destroyed, the capture released, the queue emptied.
void DestroyTopWindows();

// Input, handled by the next loop that runs. Keys go to the window that has the focus when
// they are given: a key meant for a control that a key before it focuses needs a step of
// its own.
void Key(UINT vk, UINT modifier = 0);
void Type(const std::string& text);
// A left click at a client point of `hwnd` (twice: a double click).
void Click(HWND hwnd, int x, int y, bool twice = false);
// A click on item `index` of a list box, scrolled into view first.
void ClickItem(HWND list, int index, bool twice = false);

std::string WindowTextOf(HWND hwnd);
std::vector<std::string> ListItems(HWND list);
std::vector<std::string> ComboItems(HWND combo);
int IndexOf(const std::vector<std::string>& items, const std::string& item);  // -1: absent
// A shown top-level dialog with this title; 0 when there is none.
HWND TopDialog(const char* title);
// A shown top-level dialog with a control whose text contains `fragment` (a message box).
HWND DialogWithText(const std::string& fragment);
std::string ControlTexts(HWND dlg);  // its controls' texts, one a line
HWND FindPopup(const char* className);

}  // namespace uiscript
