// Message boxes: batch mode on standard output, and a real box answered by its default button.
#include "platform/messagebox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <atomic>
#include <chrono>
#include <thread>

#include "workbench_testing/message_boxes.h"
#include "workbench_testing/test_tree.h"

namespace platform {
namespace {

using platform::testing::ScopedEnv;

TEST(BatchMode, FromTheEnvironment) {
  struct Case {
    const char* batch;
    const char* display;
    const char* wayland;
    const char* qpa;
    bool batchMode;
  };
  // Without a value of "1", batch mode depends on whether some place for windows is named: a
  // display, a Wayland display or a Qt platform. "0" does not force windows, since with none of
  // the three named the result is still batch mode.
  const Case cases[] = {
      {"1", ":0", nullptr, nullptr, true},         // asked for
      {nullptr, nullptr, nullptr, nullptr, true},  // nowhere to show a window
      {nullptr, ":0", nullptr, nullptr, false},
      {nullptr, nullptr, "wayland-0", nullptr, false},
      {nullptr, nullptr, nullptr, "offscreen", false},
      {"0", nullptr, nullptr, nullptr, true},
      {"0", ":0", nullptr, nullptr, false},
  };
  // A null pointer means that the variable is removed, which is not the same as setting it to an
  // empty string.
  auto optional = [](const char* value) {
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  for (const Case& c : cases) {
    ScopedEnv batch("WORKBENCH_BATCH", optional(c.batch));
    ScopedEnv display("DISPLAY", optional(c.display));
    ScopedEnv wayland("WAYLAND_DISPLAY", optional(c.wayland));
    ScopedEnv qpa("QT_QPA_PLATFORM", optional(c.qpa));
    EXPECT_EQ(BatchMode(), c.batchMode)
        << (c.batch ? c.batch : "-") << " " << (c.display ? c.display : "-");
  }
}

TEST(MessageBoxBatch, PrintsTheTextAndAnswersAtOnce) {
  ScopedEnv batch("WORKBENCH_BATCH", "1");
  struct Case {
    MsgButtons buttons;
    MsgAnswer defaultAnswer;
    MsgAnswer answer;
  };
  // The second case asks for a default that is not among the buttons. The answer is then Ok, the
  // one button the box has.
  const Case cases[] = {
      {MsgButtons::Ok, MsgAnswer::Ok, MsgAnswer::Ok},
      {MsgButtons::Ok, MsgAnswer::No, MsgAnswer::Ok},
      {MsgButtons::YesNo, MsgAnswer::Yes, MsgAnswer::Yes},
      {MsgButtons::YesNo, MsgAnswer::No, MsgAnswer::No},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStdout();
    const MsgAnswer answer =
        ShowMessageBox("done...", "title", c.buttons, MsgIcon::Question, c.defaultAnswer);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "done...\n");
    EXPECT_EQ(answer, c.answer);
  }
  ::testing::internal::CaptureStdout();
  // The text goes out byte for byte with a single LF added. A CR LF inside it is not converted.
  ShowMessageBox("12 tags rewritten\r\nline two");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "12 tags rewritten\r\nline two\n");
  ::testing::internal::CaptureStdout();
  ShowForegroundMessageBox("done...");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "done...\n");
}

// Presses the default button of the box once it is shown.
void PressDefaultButtonSoon(bool onTop = false) {
  // This has to be called before the box is shown, because showing a box blocks until it is
  // answered. The checks on modality and on staying on top run inside the callback, while the box
  // is open.
  workbench::testing::AnswerBoxes({[onTop](QMessageBox& box) -> QAbstractButton* {
    EXPECT_EQ(box.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
    return box.defaultButton();
  }});
}

TEST(MessageBoxWindow, AnswersWithTheButtonPressed) {
  // "0" together with a named Qt platform turns batch mode off, and the offscreen platform needs
  // no display.
  ScopedEnv batch("WORKBENCH_BATCH", "0");
  ScopedEnv qpa("QT_QPA_PLATFORM", "offscreen");
  // The first box makes the application; the timer of the first one needs it already.
  int argc = 1;
  // QApplication keeps referring to argc and argv for as long as it lives, so they are declared
  // before it and destroyed after it.
  char name[] = "messagebox_test";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  PressDefaultButtonSoon();
  // The same question is asked twice with different defaults. The callback presses whatever button
  // is the default, so the answers No and then Yes show that the argument really chooses it.
  EXPECT_EQ(
      ShowMessageBox("Replace?", "Trovex", MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::No),
      MsgAnswer::No);
  PressDefaultButtonSoon();
  EXPECT_EQ(
      ShowMessageBox("Replace?", "Trovex", MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::Yes),
      MsgAnswer::Yes);
  PressDefaultButtonSoon();
  EXPECT_EQ(ShowMessageBox("done...", {}, MsgButtons::Ok, MsgIcon::Exclamation), MsgAnswer::Ok);
  PressDefaultButtonSoon(true);
  ShowForegroundMessageBox("done...");
}

TEST(MessageBoxWithoutApplication, MakesOneThatOutlivesTheBoxes) {
  ScopedEnv batch("WORKBENCH_BATCH", "0");
  ScopedEnv qpa("QT_QPA_PLATFORM", "offscreen");
  // The test is about a box that has to make the application itself, so none may be left from an
  // earlier test. The one in the test above is a local object and ends with it.
  ASSERT_EQ(QCoreApplication::instance(), nullptr);
  // No event loop runs before the first box, so the boxes are answered from another thread
  // through the application's queue.
  std::atomic<bool> done{false};
  std::thread presser([&done] {
    while (!done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (QCoreApplication* application = QCoreApplication::instance()) {
        // Widgets may be touched only in the application's thread. The call is queued to that
        // thread and runs once the box's event loop is turning.
        QMetaObject::invokeMethod(application, [] {
          // The application can exist before its box is active. In that case nothing is pressed,
          // and the next round tries again 50 ms later.
          if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->defaultButton()->click();
          }
        });
      }
    }
  });
  EXPECT_EQ(ShowMessageBox("first", {}, MsgButtons::YesNo, MsgIcon::Critical, MsgAnswer::No),
            MsgAnswer::No);
  EXPECT_EQ(ShowMessageBox("second"), MsgAnswer::Ok);
  // The flag has to be set before the join, since the thread loops until it sees it.
  done = true;
  presser.join();
  EXPECT_NE(QCoreApplication::instance(), nullptr);  // and it is torn down cleanly at exit
}

}  // namespace
}  // namespace platform
