// ResultList: the result list List1, a view over rows appended in bulk.
#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace trovex::app {

// The hits' relative paths as the host spells them; rows are only appended or all removed.
class ResultModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // One insertion for the whole batch.
  void Append(std::vector<std::string>&& batch);
  void Clear();
  const std::vector<std::string>& Entries() const { return entries_; }

 private:
  std::vector<std::string> entries_;
};

class ResultList : public QListView {
 public:
  explicit ResultList(QWidget* parent = nullptr);

  void Append(std::vector<std::string>&& batch) { model_.Append(std::move(batch)); }
  void Clear() { model_.Clear(); }
  int Count() const { return model_.rowCount(); }
  const std::vector<std::string>& Entries() const { return model_.Entries(); }
  // The selected entry; empty when none is selected.
  std::string SelectedEntry() const;

  std::function<void()> onClick;
  std::function<void()> onLeftKey;
  std::function<void()> onRightKey;
  std::function<void(int x, int y)> onMouseMove;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  ResultModel model_;
};

}  // namespace trovex::app
