// InputBlock: while it lives, the application takes no keyboard or mouse input, but its windows
// keep painting; for a command that runs on a worker thread in the windows' place.
#pragma once

#include <QObject>
#include <functional>

namespace trovex::app {

class InputBlock : public QObject {
 public:
  // onClose runs once, when the first of the program's windows is about to close (the close still
  // comes from outside: the title bar, a request to end), before that window's own handling; the
  // block ends then, so that what the windows ask as they close can be answered.
  explicit InputBlock(std::function<void()> onClose);
  ~InputBlock() override;
  InputBlock(const InputBlock&) = delete;
  InputBlock& operator=(const InputBlock&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> onClose_;
};

}  // namespace trovex::app
