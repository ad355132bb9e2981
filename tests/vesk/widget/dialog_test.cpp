// Modal dialogs driven pass by pass with real key events, and run to the end when the
// window is closed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "WidgetTest.h"
#include "marl/vesk/app/System.h"
#include "marl/vesk/widget/Buttons.h"
#include "marl/vesk/widget/Dialogs.h"
#include "marl/vesk/widget/Prompts.h"

namespace widgettest {
namespace {

using vesk::ModalDialog;

class DialogTest : public WidgetTest {
 protected:
  // Opens the dialog and lays it out.
  void Open(ModalDialog* dialog) {
    dialog->Open();
    Pass();
  }
  // Runs passes (at most a second) until a button answers.
  int Answer(const ModalDialog& dialog) {
    // Looks before it runs a pass, so an answer that is already there is returned without moving
    // time on. Since -1 also means that no button has answered, the loop goes on until a code of 0
    // or more appears.
    for (int i = 0; i < 100; ++i) {
      int code = dialog.GetPressedButton();
      if (code >= 0) return code;
      Pass();
    }
    return -1;
  }
  void Center(const vesk::VeskFrame* frame) {
    MoveMouse(frame->GetX() + frame->GetWidth() / 2, frame->GetY() + frame->GetHeight() / 2);
  }
};

TEST_F(DialogTest, MessageDialogAnswersOkayToTheConfirmKey) {
  ModalDialog dialog("Note", "Hello there", vesk::kDialogButtonOkay, vesk::gDefaultDialogView);
  Open(&dialog);
  // The window's own focus layer and the one the dialog adds on opening make two.
  EXPECT_EQ(2, window_->GetNumFocusLayers());
  EXPECT_EQ(dialog.GetButton(vesk::kDialogOkay), window_->GetFocusFrame());
  Press(kKeyEnter);
  EXPECT_EQ(-1, dialog.GetPressedButton());
  // The release is only queued here. The first pass inside Answer delivers it, and the look after
  // that pass finds the button; holding the key down was not enough.
  source_.Key(kKeyEnter, 0);
  EXPECT_EQ(vesk::kDialogOkay, Answer(dialog));
  // Close takes away both the focus layer and the dialog's frame, leaving the window as it was
  // before Open.
  dialog.Close();
  EXPECT_EQ(1, window_->GetNumFocusLayers());
  EXPECT_EQ(0, window_->GetNumFrames());
}

TEST_F(DialogTest, YesAndNoAnswerToTheirLetters) {
  ModalDialog dialog("Question", "Really?", vesk::kDialogButtonYes | vesk::kDialogButtonNo,
                     vesk::gDefaultDialogView);
  Open(&dialog);
  // A button that was not asked for in the flags is reported as null, so callers must check before
  // using it.
  EXPECT_EQ(nullptr, dialog.GetButton(vesk::kDialogOkay));
  Press(Letter('n'));
  source_.Key(Letter('n'), 0);
  EXPECT_EQ(vesk::kDialogNo, Answer(dialog));
  // An answer does not close the dialog by itself, so the same one can be asked a second time.
  Press(Letter('y'));
  source_.Key(Letter('y'), 0);
  EXPECT_EQ(vesk::kDialogYes, Answer(dialog));
}

TEST_F(DialogTest, EscapeCancelsAndClicksPress) {
  ModalDialog dialog("Q", "Go on?", vesk::kDialogButtonOkay | vesk::kDialogButtonCancel,
                     vesk::gDefaultDialogView);
  Open(&dialog);
  Press(kKeyEscape);
  source_.Key(kKeyEscape, 0);
  EXPECT_EQ(vesk::kDialogCancel, Answer(dialog));
  // The pointer has to be on the button before the mouse press, and Open has already laid the
  // dialog out, so the centre is known.
  Center(dialog.GetButton(vesk::kDialogOkay));
  Press(kLeftMouseButton);
  source_.Key(kLeftMouseButton, 0);
  EXPECT_EQ(vesk::kDialogOkay, Answer(dialog));
}

TEST_F(DialogTest, TheDialogIsModal) {
  vesk::ButtonWidget* behind = new vesk::ButtonWidget("Behind", Style(), vesk::gDefaultButtonView);
  behind->AddHotKey(Letter('b'));
  window_->AddFrame(behind, 0.1f, 0.1f, 0, 0, 0);
  Pass();
  ModalDialog dialog("Q", "Modal", vesk::kDialogButtonOkay, vesk::gDefaultDialogView);
  Open(&dialog);
  // The button behind has a hot key that would normally press it and draw the focus, and a click
  // would do so too. With the dialog open neither reaches it, and closing gives it the focus back.
  Press(Letter('b'));
  EXPECT_FALSE(behind->GetButton()->IsDown());
  Release(Letter('b'));
  Center(behind);
  Tap(kLeftMouseButton);
  EXPECT_EQ(dialog.GetButton(vesk::kDialogOkay), window_->GetFocusFrame());
  dialog.Close();
  EXPECT_EQ(behind, window_->GetFocusFrame());
}

TEST_F(DialogTest, WidgetsAddedBehindAnOpenDialogJoinTheScreenBelow) {
  // The game's frames keep thinking during a dialog and may add widgets to its screen,
  // which may be empty or hold a button already.
  for (bool has_button : {false, true}) {
    SCOPED_TRACE(has_button ? "screen with a button" : "empty screen");
    vesk::ButtonWidget* first = nullptr;
    if (has_button) {
      first = new vesk::ButtonWidget("First", Style(), vesk::gDefaultButtonView);
      window_->AddFrame(first, 0.1f, 0.1f, 0, 0, 0);
      Pass();
    }
    ModalDialog dialog("Q", "Modal", vesk::kDialogButtonOkay, vesk::gDefaultDialogView);
    Open(&dialog);
    // Added while the dialog holds the top focus layer. The widget must join the layer below: it
    // gets no focus now, and Tab must not reach it from the dialog.
    vesk::ButtonWidget* late = new vesk::ButtonWidget("Late", Style(), vesk::gDefaultButtonView);
    window_->AddFrame(late, 0.1f, 0.9f, 0, 0, 0);
    Pass();
    const vesk::FocusFrame* okay = dialog.GetButton(vesk::kDialogOkay);
    EXPECT_EQ(okay, window_->GetFocusFrame());
    EXPECT_FALSE(late->IsInFocus());
    Tap(kKeyTab);
    EXPECT_EQ(okay, window_->GetFocusFrame());
    dialog.Close();
    EXPECT_EQ(1, window_->GetNumFocusLayers());
    // After closing, the focus goes to the button that was there first, or to the late one if the
    // screen had none.
    vesk::ButtonWidget* expected = has_button ? first : late;
    EXPECT_EQ(expected, window_->GetFocusFrame());
    EXPECT_TRUE(expected->IsInFocus());
    if (has_button) {
      // Tab reaching the late button proves that it shares a layer with the first one.
      Tap(kKeyTab);
      EXPECT_EQ(late, window_->GetFocusFrame());
    }
    // Empties the window so that the second round does not start with the widgets of the first.
    window_->ClearFrames();
  }
}

TEST_F(DialogTest, LayoutFollowsTheView) {
  ModalDialog dialog("Title", "A message", vesk::kDialogButtonOkay | vesk::kDialogButtonCancel,
                     vesk::gDefaultDialogView);
  Open(&dialog);
  const vesk::VeskFrame* frame = dialog.GetFrame();
  EXPECT_LE(frame->GetWidth(), 448);
  EXPECT_LE(frame->GetHeight(), 288);
  // Centred on (0.5, 0.4) of the window.
  EXPECT_NEAR(320, frame->GetX() + frame->GetWidth() / 2.0, 1);
  EXPECT_NEAR(192, frame->GetY() + frame->GetHeight() / 2.0, 1);
  // The buttons sit side by side, Okay first, below the message.
  const vesk::VeskFrame* okay = dialog.GetButton(vesk::kDialogOkay);
  const vesk::VeskFrame* cancel = dialog.GetButton(vesk::kDialogCancel);
  EXPECT_EQ(okay->GetY(), cancel->GetY());
  EXPECT_LT(okay->GetX2(), cancel->GetX());
  // Two text lines of 12 pixels each put the buttons more than 24 pixels below the top of the
  // dialog.
  EXPECT_GT(okay->GetY(), frame->GetY() + 2 * StandInFont::kLineHeight);
}

TEST_F(DialogTest, InputDialogsTakeText) {
  auto* input = new vesk::StringPromptWidget("", 10, vesk::kSizeRecommended, vesk::gDefaultTextPromptView,
                                             vesk::gDefaultInputBoxView);
  ModalDialog dialog("Name", "Who are you?", vesk::kDialogButtonOkay | vesk::kDialogButtonCancel,
                     vesk::gDefaultDialogView, "Name:", input);
  Open(&dialog);
  // With an input widget the focus starts there and not on Okay, so typing works at once.
  EXPECT_EQ(input, window_->GetFocusFrame());
  Type("zoe");
  EXPECT_EQ("zoe", input->GetText());
  // Enter still answers Okay although the prompt has the focus.
  Press(kKeyEnter);
  source_.Key(kKeyEnter, 0);
  EXPECT_EQ(vesk::kDialogOkay, Answer(dialog));
  // The prompt fills the rest of its row.
  EXPECT_GT(input->GetWidth(), 200);
}

// The close code is the answer given when a dialog ends without a button. It is Cancel if that
// button was asked for and Okay otherwise, even for a Yes and No dialog that has no Okay button.
// The dialogs here are never opened.
TEST_F(DialogTest, CloseCodes) {
  EXPECT_EQ(vesk::kDialogOkay,
            ModalDialog("t", "m", vesk::kDialogButtonOkay, vesk::gDefaultDialogView).GetCloseCode());
  EXPECT_EQ(vesk::kDialogCancel, ModalDialog("t", "m", vesk::kDialogButtonOkay | vesk::kDialogButtonCancel,
                                             vesk::gDefaultDialogView)
                                     .GetCloseCode());
  EXPECT_EQ(vesk::kDialogOkay,
            ModalDialog("t", "m", vesk::kDialogButtonYes | vesk::kDialogButtonNo, vesk::gDefaultDialogView)
                .GetCloseCode());
}

TEST_F(DialogTest, AClosedWindowEndsTheDialogs) {
  // There is no operating-system window here: each dialog ends at once.
  EXPECT_EQ(vesk::kDialogCancel,
            vesk::MessageDialog("t", "m", vesk::kDialogButtonOkay | vesk::kDialogButtonCancel));
  std::string text = "unchanged";
  EXPECT_EQ(vesk::kDialogCancel,
            vesk::StringInputDialog("t", "m", "Name:", "kept", 10, &text,
                                    vesk::kDialogButtonOkay | vesk::kDialogButtonCancel));
  // The starting text is written to the result even though the answer is Cancel, so a caller must
  // look at the code before using the text.
  EXPECT_EQ("kept", text);
  int number = 0;
  EXPECT_EQ(vesk::kDialogOkay,
            vesk::IntegerInputDialog("t", "m", "N:", 70, 0, 50, &number, vesk::kDialogButtonOkay));
  // The starting number 70 lies above the allowed range of 0 to 50 and comes back as 50.
  EXPECT_EQ(50, number);
  EXPECT_EQ(1, window_->GetNumFocusLayers());
  EXPECT_EQ(0, window_->GetNumFrames());
}

// The system object can be made only once per process, before anything allocates the
// derived keys, so this test runs in a fresh process of its own.
TEST(DialogSystemTest, RunsSystemPassesUntilTheWindowIsGone) {
  // The test plays two roles. Started normally, it runs its own program again with this variable
  // set and a filter for this one test; the child takes this branch and prints one line for the
  // parent to check.
  if (getenv("WIDGET_DIALOG_CHILD") != nullptr) {
    vesk::SystemInit();
    StandInFont font;
    vesk::InitGuiDefaults(&font);
    int code = vesk::MessageDialog("t", "m", vesk::kDialogButtonYes | vesk::kDialogButtonNo);
    printf("code %d frames %d layers %d passes %d\n", code, vesk::window()->GetNumFrames(),
           vesk::window()->GetNumFocusLayers(), vesk::system()->GetFrameCount());
    // The views go before the local font does, the same order as in WidgetTest::TearDown.
    vesk::ClearGuiViews();
    return;
  }
  char self[4096];
  // readlink does not end the string with a zero. One byte is held back for it, and it is written
  // at the returned length once that is known to be positive.
  ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(length, 0);
  self[length] = '\0';
  testsupport::ChildResult result =
      testsupport::RunProgram({self, "--gtest_filter=DialogSystemTest.RunsSystemPassesUntilTheWindowIsGone"},
                              {"WIDGET_DIALOG_CHILD=1"}, "", 20000);
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(0, result.exit_code);
  // No frames and one focus layer show that the dialog cleaned up after itself, and a frame count
  // of one shows that it ended after a single system pass.
  EXPECT_NE(std::string::npos, result.out.find("code 2 frames 0 layers 1 passes 1"))
      << result.out << result.err;
}

}  // namespace
}  // namespace widgettest
