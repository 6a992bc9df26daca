// The caption over the position readout: the name of each number over its
// column and whose position it is, the tool's or the pointer's. The readout
// keeps its own text ("Y X" for the pointer, "X Y Z" for the tool).
#pragma once

#include <QWidget>
#include <initializer_list>

class QLabel;

class ReadoutCaption : public QWidget {
  Q_OBJECT

 public:
  // readout is the position readout, in its fixed-pitch font, that the
  // caption stands over.
  ReadoutCaption(const QLabel* readout, QWidget* parent);

  // The readout's columns for inches to 4 decimals, or the run's own.
  void SetInches(bool inches) { inches_ = inches; }
  void ShowTool();
  void ShowPointer();
  void ShowNothing();
  // The caption as a line of text: "tool: X Y Z", "pointer: Y X" or "".
  QString Text() const;

 private:
  struct Column {
    const char* name;
    int first;  // the column's first character in the readout's text
    int width;  // its characters
  };
  void Show(const char* whose, std::initializer_list<Column> columns);

  const QLabel* readout_;
  QLabel* whose_;
  QLabel* names_[3];
  bool inches_ = false;
};
