// InputBlock: while it lives, the application takes no keyboard or mouse input, but its windows
// keep painting; for a command that runs on a worker thread in the windows' place.
#pragma once

#include <QObject>

namespace trovex::app {

class InputBlock : public QObject {
 public:
  InputBlock();
  ~InputBlock() override;
  InputBlock(const InputBlock&) = delete;
  InputBlock& operator=(const InputBlock&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace trovex::app
