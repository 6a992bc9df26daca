#include "ui/readout_caption.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

ReadoutCaption::ReadoutCaption(const QLabel* readout, QWidget* parent)
    : QWidget(parent), readout_(readout), whose_(new QLabel(this)) {
  for (QLabel*& name : names_) {
    name = new QLabel(this);
    name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  }
  whose_->setAlignment(Qt::AlignRight | Qt::AlignTop);
  ShowNothing();
}

void ReadoutCaption::ShowTool() {
  // The tool readout's "%6f%7f%3d": X, Y, and Z in whole units; in inches
  // X, Y and Z to 4 decimals.
  if (inches_) {
    Show("tool", {{"X", 0, 7}, {"Y", 7, 8}, {"Z", 15, 8}});
  } else {
    Show("tool", {{"X", 0, 6}, {"Y", 6, 7}, {"Z", 13, 3}});
  }
}

void ReadoutCaption::ShowPointer() {
  // The mouse readout's "%6f%7f": Y first, then X.
  if (inches_) {
    Show("pointer", {{"Y", 0, 7}, {"X", 7, 8}});
  } else {
    Show("pointer", {{"Y", 0, 6}, {"X", 6, 7}});
  }
}

void ReadoutCaption::ShowNothing() {
  whose_->clear();
  for (QLabel* name : names_) name->hide();
}

void ReadoutCaption::Show(const char* whose, std::initializer_list<Column> columns) {
  const int character = QFontMetrics(readout_->font()).horizontalAdvance('0');
  int i = 0;
  int end = 0;
  for (const Column& column : columns) {
    QLabel* name = names_[i++];
    name->setText(column.name);
    name->setGeometry(column.first * character, 0, column.width * character, height());
    name->show();
    end = (column.first + column.width) * character;
  }
  for (; i < 3; ++i) names_[i]->hide();
  whose_->setText(whose);
  // After the last column, or over its empty end where the columns leave too
  // little room for the whole word (the inch readout's wider numbers).
  const int word = QFontMetrics(whose_->font()).horizontalAdvance(whose_->text());
  const int left = std::max(0, std::min(end, width() - word));
  whose_->setGeometry(left, 0, width() - left, height());
}

QString ReadoutCaption::Text() const {
  if (whose_->text().isEmpty()) return {};
  QString text = whose_->text() + ":";
  for (const QLabel* name : names_) {
    if (!name->isHidden()) text += " " + name->text();
  }
  return text;
}
