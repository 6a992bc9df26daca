// DRAW, and what the window shows of a run: the running line, the numbers of
// the status line, the tool marker, and the listing and the drawing linked.
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <exception>

#include "estimate/machining_estimate.h"
#include "gouge/before_run.h"
#include "gouge/gouge_text.h"
#include "platform/qt/paint_box.h"
#include "platform/qt/qt_panel.h"
#include "platform/qt/raster_image.h"
#include "program/input_check.h"
#include "program/number_reader.h"
#include "ui/move_pick.h"
#include "ui/path_view.h"
#include "ui/program_list_model.h"
#include "ui/program_reading.h"
#include "ui/readout_caption.h"
#include "ui/run_status_bar.h"
#include "ui/view_main.h"

namespace {

// A click on the drawing picks a move passing at most this many pixels away.
constexpr double kPickPixels = 12;

}  // namespace

void TForm1::LineButtonClick() {
  const std::string radiusProblem = RadiusTextProblem(DR_Edit->text().toStdString());
  if (!radiusProblem.empty()) {
    Warn(QString("DrillRadius \"%1\" %2: give the tool radius in tenths of a unit, 0 or more "
                 "(50, 31.75)")
             .arg(DR_Edit->text(), QString::fromStdString(radiusProblem)));
    return;
  }
  // DRAW runs the program as it is on disk now.
  const QFileInfo file(programPath_);
  if (!programPath_.isEmpty() &&
      (file.lastModified() != programModified_ || file.size() != programSize_)) {
    if (!LoadProgramFile(programPath_)) return;
    StatusBar->showMessage(QString("%1 changed on disk: read again").arg(file.fileName()));
  }
  RunOptions options;
  options.radiusTenthsText = DR_Edit->text().toStdString();
  // A radius the operator typed holds for the whole run; the program's own
  // radius, which the field shows, brings its tool changes.
  options.radiusGiven = programRadius_.isEmpty() || DR_Edit->text() != programRadius_;
  options.side = panel_->ChosenSide();
  session_->SetOptions(options);
  HighlightLine(-1);
  SetRunning(true);
  // The surface keeps its size until the run ends: what the run draws later
  // fits what it drew before, whatever the window does meanwhile.
  view_->StartRun(PaintBox1->size());
  PaintBox1->SetMarker(std::nullopt, 0);
  ForgetGouges();
  ListingModel->StartRun();
  StatusBar->ClearRunNumbers();
  StatusBar->SetState(RunState::kRunning);
  RunOutcome outcome;
  bool aborted = false;
  try {
    outcome = session_->Draw({.mustGougeBeforeRun = [this](const std::vector<std::string>& texts) {
      StatusBar->TellGougeWarnings(texts);
    }});
  } catch (const std::exception& error) {
    // The run has ended; the controls go back to idle below, and the status
    // text tells the operator that it did not end normally.
    qWarning("Tarnivo: the run was aborted: %s", error.what());
    aborted = true;
  } catch (...) {
    qWarning("Tarnivo: the run was aborted");
    aborted = true;
  }
  if (aborted) panel_->SetStatusText(machine_->StatusMarks + " Abbruch");
  const RunState end = StateAfter(aborted ? RunEnd::kError : outcome.end);
  SetRunning(false);
  // The run leaves its readout in millimetres; an inch program reads in inches.
  if (UnitsShown().inches()) panel_->SetPositionText(ToolReadoutText());
  panel_->ShowNow();
  // Resized during the run: the fitted view at the new size, drawn from the
  // record (the surface keeps the run's picture until the next run).
  view_->Resize(PaintBox1->size());
  view_->ReadRecord(RasterImage(PaintBox1->Raster()));
  ShowView();
  ShowRunFrame();
  StatusBar->SetSteps(machine_->StepsSpent - ListingModel->StepsAtStart());
  StatusBar->SetState(end);
  StatusBar->TellNoMove(machine_->NoMove);
  if (!aborted && !machine_->Programmed.Spans().empty()) {
    gouges_ = std::move(outcome.gouges);
    StatusBar->TellGouges(outcome.gougeSummary);
    std::vector<int32_t> lines;
    for (const Gouge& gouge : gouges_) {
      lines.insert(lines.end(), gouge.Lines.begin(), gouge.Lines.end());
    }
    ListingModel->SetGougeLines(lines);
    ShowView();
  }
  if (end == RunState::kBudgetSpent) {
    Warn(QString("The run was stopped at the step limit of %1 steps: the program did not end")
             .arg(machine_->StepBudget));
  }
  ShowToolPosition();
  ShowEstimate();
  if (closeRequested_) close();
}

void TForm1::ShowRunFrame() {
  ListingModel->Show();
  if (running_ && !panel_->Waiting()) PaintBox1->SetMarker(std::nullopt, 0);
  const int row = ListingModel->RunningRow();
  if (row >= 0 && listingShown_) {
    Listing->scrollTo(ListingModel->index(row), QAbstractItemView::EnsureVisible);
  }
  StatusBar->SetLine(row, ListingModel->rowCount());
  if (!running_) return;
  StatusBar->SetSteps(machine_->StepsSpent - ListingModel->StepsAtStart());
  if (!panel_->Waiting()) StatusBar->SetState(RunState::kRunning);
  ShowToolPosition();
}

Point3 TForm1::ToolPosition() const {
  // During the simulation pass PenPos is the tool; after the run the tool
  // stays where that pass left it (the outline's pass moves PenPos on).
  return running_ ? machine_->PenPos : machine_->Path.Position();
}

void TForm1::ShowToolPosition() {
  const Machine& m = *machine_;
  if (running_ && !m.LivePass) return;
  const Point3 tool = ToolPosition();
  const ShownUnits units = ShownUnitsOf(m.Origins, m.StepsPerUnit);
  const double unit = units.stepsPerUnit;
  ShowLineNumbers(ListingModel->RunningLine());
  // A standard program's height as programmed, at the machine's resolution.
  const QString z = m.Origins.standard
                        ? QString::number(m.ExactHeight(tool.Z) / unit, 'f', units.decimals)
                        : QString::number(tool.Z);
  StatusBar->SetTool(tool.X / unit, tool.Y / unit, z, m.DecimalSeparator);
}

void TForm1::ShowEstimate() {
  const ToolPath& path = machine_->Path;
  if (path.State() != PathState::kComplete || path.Full()) {
    StatusBar->SetEstimate("");
    return;
  }
  const MachiningEstimate estimate =
      EstimateMachining(path, machine_->Origins, {feed_, rapidRate_});
  StatusBar->SetEstimate(QString::fromStdString(EstimateText(estimate)));
}

void TForm1::ShowLineNumbers(int32_t line) {
  const Machine& m = *machine_;
  const ShownUnits units = UnitsShown();
  StatusBar->SetUnits(units.stepsPerUnit, units.decimals);
  const LineOrigin* origin = m.Origins.Of(line);
  StatusBar->SetFeed(origin != nullptr && origin->feed > 0 ? std::optional<double>(origin->feed)
                                                           : std::nullopt);
}

int32_t TForm1::ProgramStepsPerUnit() const {
  return programUnits_ != 0 ? programUnits_ : machine_->StepsPerUnit;
}

ShownUnits TForm1::UnitsShown() const {
  const Machine& m = *machine_;
  return ShownUnitsOf(m.Origins, running_ && m.LivePass ? m.StepsPerUnit : ProgramStepsPerUnit());
}

void TForm1::SpeakProgramUnits() {
  const bool inches = UnitsShown().inches();
  PositionCaption->SetInches(inches);
  panel_->readoutText = nullptr;
  if (!inches) return;
  panel_->readoutText = [this](const PositionReadout& readout) {
    const Machine& m = *machine_;
    const double toInches = double(m.StepsPerUnit) / ShownUnits::kStepsPerInch;
    return InchToolReadout(readout.x * toInches, readout.y * toInches,
                           double(m.ExactHeight(readout.z)) / ShownUnits::kStepsPerInch,
                           readout.separator);
  };
}

std::string TForm1::ToolReadoutText() const {
  const Machine& m = *machine_;
  if (!UnitsShown().inches()) return m.PenPosText();
  const Point3 tool = ToolPosition();
  const double perInch = ShownUnits::kStepsPerInch;
  return InchToolReadout(tool.X / perInch, tool.Y / perInch, m.ExactHeight(tool.Z) / perInch,
                         m.DecimalSeparator);
}

void TForm1::ShowRadiusMeaning() {
  const std::string text = DR_Edit->text().toStdString();
  const std::string problem = RadiusTextProblem(text);
  if (!problem.empty()) {
    RadiusMeaning->setText(QString("DrillRadius %1").arg(QString::fromStdString(problem)));
    return;
  }
  // As the run takes it: tenths of a unit, whole steps of the program's units;
  // told in the units shown.
  const int32_t perUnit = ProgramStepsPerUnit();
  const int32_t steps = RadiusInSteps(text, perUnit);
  if (steps == 0) {
    RadiusMeaning->setText("0: no cut, no marker drawn");
    return;
  }
  const ShownUnits units = UnitsShown();
  const double diameter = 2.0 * double(steps) / units.stepsPerUnit;
  RadiusMeaning->setText(QString("= tool \u00d8 %1 %2")
                             .arg(units.inches() ? QString::number(diameter, 'f', units.decimals)
                                                 : QString::number(diameter, 'g', 6))
                             .arg(UnitsName(units.stepsPerUnit)));
  RadiusMeaning->setToolTip(units.inches() ? "DrillRadius is the tool radius in tenths of a "
                                             "millimetre: an inch program runs in millimetres"
                                           : "DrillRadius is the tool radius in tenths of the "
                                             "program's unit");
}

void TForm1::ShowView() {
  const Machine& m = *machine_;
  const bool waiting = running_ && panel_->Waiting();
  if (actToolMarker->isChecked() &&
      (waiting || (!running_ && m.Path.State() != PathState::kNone))) {
    const Point3 tool = waiting ? m.PenPos : m.Path.Position();
    const std::vector<PathMove>& moves = m.Path.Moves();
    const int32_t radius = moves.empty() ? m.DrillRadius : moves.back().ToolRadius;
    PaintBox1->SetMarker(view_->ToPixels(tool.X, tool.Y), radius * view_->PixelsPerStep());
  } else {
    PaintBox1->SetMarker(std::nullopt, 0);
  }
  std::vector<QPointF> gougeCenters;
  for (const Gouge& gouge : gouges_) {
    gougeCenters.push_back(view_->ToPixels(Round32(gouge.X), Round32(gouge.Y)));
  }
  const int32_t toolRadius =
      m.Path.Moves().empty() ? m.DrillRadius : m.Path.Moves().back().ToolRadius;
  // A ring of the tool's size where it went deepest, never too small to see.
  PaintBox1->SetGougeMarks(std::move(gougeCenters),
                           std::max(6.0, toolRadius * view_->PixelsPerStep()));
  PaintBox1->update();
}

void TForm1::ForgetGouges() {
  gouges_.clear();
  PaintBox1->SetGougeMarks({}, 0);
}

void TForm1::TellWhatMustGouge() {
  StatusBar->TellGougeWarnings(WarningTexts(GougesBeforeRun(*machine_), *machine_));
}

void TForm1::HighlightLine(int row) {
  highlightRow_ = row;
  highlightMoves_.clear();
  if (row < 0) {
    Listing->clearSelection();
  } else {
    const QModelIndex index = ListingModel->index(row);
    Listing->setCurrentIndex(index);
    Listing->scrollTo(index);
    if (!running_ || panel_->Waiting()) {
      highlightMoves_ = MovesOfRow(view_->Moves(), row,
                                   [this](int32_t line) { return ListingModel->RowOfLine(line); });
    }
    if (!running_) ShowLineNumbers(ListingModel->LineOfRow(row));
  }
  PaintBox1->update();
}

void TForm1::PaintHighlight(QPainter& painter, double factor) {
  if (highlightMoves_.empty() || (running_ && !panel_->Waiting())) return;
  const std::vector<PathMove>& moves = view_->Moves();
  QPainterPath path;
  for (size_t index : highlightMoves_) {
    if (index >= moves.size()) continue;
    const std::vector<PathPoint> points = MovePoints(moves[index], 64);
    path.moveTo(view_->ToPixels(points.front().x, points.front().y) * factor);
    for (const PathPoint& point : points) path.lineTo(view_->ToPixels(point.x, point.y) * factor);
  }
  // Bright on a dark rim: it shows on the cut, the travel and the paper.
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(path);
  painter.setPen(QPen(QColor(0, 230, 255), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(path);
  painter.restore();
}

void TForm1::PaintBox1Click(int x, int y) {
  if (running_ && !panel_->Waiting()) return;
  if (!view_->HasPicture() || view_->Moves().empty()) return;
  const QPointF steps = view_->ToSteps(QPointF(x, y));
  const std::optional<int32_t> line =
      LineNearest(view_->Moves(), steps.x(), steps.y(), kPickPixels / view_->PixelsPerStep());
  HighlightLine(line ? ListingModel->RowOfLine(*line) : -1);
}

void TForm1::PaintBox1MouseMove(int x, int y) {
  // Program coordinates at any zoom: the readout of the view shown.
  const bool zoomed = !view_->ShowsRunPicture() && (!running_ || panel_->Waiting());
  const auto [xUnits, yUnits] = zoomed ? view_->MouseUnits(x, y) : machine_->MouseUnits(x, y);
  const ShownUnits units = UnitsShown();
  // An inch program runs in millimetres.
  const double factor = double(ProgramStepsPerUnit()) / units.stepsPerUnit;
  const double shownX = static_cast<double>(xUnits) * (units.inches() ? factor : 1);
  const double shownY = static_cast<double>(yUnits) * (units.inches() ? factor : 1);
  const char separator = machine_->DecimalSeparator;
  panel_->SetPointerText(units.inches() ? InchPointerReadout(shownX, shownY, separator)
                         : zoomed       ? view_->MouseReadout(x, y)
                                        : machine_->MouseReadout(x, y));
  StatusBar->SetPointer(shownX, shownY, separator);
  // A run in progress shows it at its next frame.
  if (!running_ || panel_->Waiting()) panel_->ShowNow();
}

void TForm1::PaintBox1MouseLeave() {
  // Nothing stale: the pointer's numbers go with it; a run's readout shows
  // the tool again.
  StatusBar->ClearPointer();
  if (running_ && machine_->LivePass) {
    panel_->SetPositionText(ToolReadoutText());
  } else {
    panel_->SetPointerText("");
  }
  if (!running_) panel_->ShowNow();
}
