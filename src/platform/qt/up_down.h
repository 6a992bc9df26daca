// A spin control bound to an edit field: two small arrow buttons that step
// the field's number within a range, without limiting what is typed into it.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

class UpDown : public QWidget {
  Q_OBJECT

 public:
  UpDown(QLineEdit* associate, int minimum, int maximum, QWidget* parent = nullptr);

  // One step up (+1) or down (-1) from the field's number.
  void Step(int direction);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* associate_;
  int minimum_;
  int maximum_;
  QToolButton* up_;
  QToolButton* down_;
};
