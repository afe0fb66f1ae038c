// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Kelmora developers
#include "ui/form_page.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <string>

#include "calc/network/leg_form_calc.h"
#include "calc/tolerance.h"
#include "engine/errors.h"
#include "ui/form_controls.h"
#include "ui/reading_hint.h"

namespace kelmora {
namespace {

constexpr int AchievedSection = 4;
const TResultsHeader FormHeader{"FormResHeader",
                                {QStringLiteral("%err"), QStringLiteral("R1"), QStringLiteral("R2"),
                                 QStringLiteral("RO"), QString::fromUtf8(AchievedHeading(TLegFormKind::Feedback))}};

constexpr TLegFormKind Kinds[] = {TLegFormKind::Feedback, TLegFormKind::Gain, TLegFormKind::Ratio};

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// An empty text is no tolerance; any other is read strictly, written with
// the locale's separator as the page's other numbers are, and one that is no
// percentage is refused before anything is calculated.
std::optional<TTolerance> ReadVrefTolerance(const TPageContext& context, const std::string& text) {
  if (text.empty()) return std::nullopt;
  // Where the separator is a comma, "1,5" is read as 1.5 and "1.5" is no number.
  const std::string& separator = context.Calc.DecimalSeparator;
  std::string decimal = text;
  bool readable = true;
  if (separator != ".") {
    readable = decimal.find('.') == std::string::npos;
    if (const std::size_t at = decimal.find(separator); at != std::string::npos) decimal.replace(at, separator.size(), ".");
  }
  if (std::optional<TTolerance> tolerance = TTolerance::Read(decimal); tolerance && readable) return tolerance;
  context.Calc.Results.Clear();
  throw TKelmoraError::InvalidInput("Vref's tolerance must be a percentage from 0 up to below 100: " +
                                    QuoteForMessage(text));
}

// What one run reads, owned by it: the page's texts as they stood.
struct TFormInputs {
  TLegFormKind Kind;
  std::string Target, RoMax, RoMin, Vref, PinCurrent, VrefTolerance;
  int Parts;

  void Run(const TPageContext& context) const {
    TLegFormTexts texts{Kind, Target, RoMax, RoMin};
    if (Kind == TLegFormKind::Feedback) {
      texts.Vref = Vref;
      texts.PinCurrent = PinCurrent;
      texts.VrefTolerance = ReadVrefTolerance(context, VrefTolerance);
    }
    CalcLegForm(context.Calc, texts, [&context]() -> TNetworkSearch& { return context.Search(); }, Parts);
  }
};

} // namespace

TFormPage::TFormPage(QWidget* parent, const QString& decimalSeparator)
    : TWindowPage(parent, {"TSForm", QStringLiteral("&Form"), "Form1", QKeySequence(Qt::ALT | Qt::Key_F)}) {
  // Four rows of two columns, each a label and its box, fitted between the
  // tabs and the band picture under the page, as on the Divider page.
  constexpr int Row[] = {3, 27, 51, 75};
  constexpr int LabelDrop = 3;
  constexpr int LeftBox = 48;
  constexpr int RightLabel = 102;
  constexpr int RightBox = 148;
  constexpr int LeftWidth = 52;
  constexpr int RightWidth = 52;
  const auto number = [&decimalSeparator](const char* whole, const char* fraction) {
    return QString::fromLatin1(whole) + decimalSeparator + QString::fromLatin1(fraction);
  };
  // Access keys that no other control of the window has: the menu holds
  // N, S, P, D, W, A, K, L and C, the other pages' labels R and T.
  FormKindLabel = MakeLabel(this, "FormKindLabel", QStringLiteral("T&ype"), {0, Row[0] + LabelDrop});
  FormKindCombo = new QComboBox(this);
  FormKindCombo->setObjectName(QStringLiteral("FormKindCombo"));
  FormKindCombo->setGeometry(36, Row[0], 82, 21);
  for (const TLegFormKind kind : Kinds) FormKindCombo->addItem(Text(LegFormName(kind)), static_cast<int>(kind));
  FormKindCombo->setAccessibleName(QStringLiteral("Form"));
  FormKindLabel->setAccessibleName(QStringLiteral("Form"));
  FormKindLabel->setBuddy(FormKindCombo);

  VoutLabel = MakeLabel(this, "VoutLabel", QStringLiteral("Vo&ut"), {0, Row[1] + LabelDrop});
  VoutEdit = MakeEdit(this, "VoutEdit", number("3", "3"), {LeftBox, Row[1], LeftWidth, 21}, QStringLiteral("Vout"));
  GainLabel = MakeLabel(this, "GainLabel", QStringLiteral("&Gain"), {0, Row[1] + LabelDrop});
  GainEdit = MakeEdit(this, "GainEdit", QStringLiteral("11"), {LeftBox, Row[1], LeftWidth, 21}, QStringLiteral("Gain"));
  RatioKLabel = MakeLabel(this, "RatioKLabel", QStringLiteral("Rati&o"), {0, Row[1] + LabelDrop});
  RatioKEdit = MakeEdit(this, "RatioKEdit", QStringLiteral("10"), {LeftBox, Row[1], LeftWidth, 21},
                        QStringLiteral("Ratio R1/R2"));
  VrefLabel = MakeLabel(this, "VrefLabel", QStringLiteral("&Vref"), {RightLabel, Row[1] + LabelDrop});
  VrefEdit = MakeEdit(this, "VrefEdit", number("0", "8"), {RightBox, Row[1], RightWidth, 21}, QStringLiteral("Vref"));

  PinCurrentLabel = MakeLabel(this, "PinCurrentLabel", QStringLiteral("&Ipin"), {0, Row[2] + LabelDrop});
  PinCurrentEdit = MakeEdit(this, "PinCurrentEdit", QString(), {LeftBox, Row[2], LeftWidth, 21},
                            QStringLiteral("Pin current in amperes"));
  VrefTolLabel = MakeLabel(this, "VrefTolLabel", QStringLiteral("Vr&ef \u00b1%"), {RightLabel, Row[2] + LabelDrop});
  VrefTolEdit = MakeEdit(this, "VrefTolEdit", QString(), {RightBox, Row[2], RightWidth, 21},
                         QStringLiteral("Vref tolerance in percent"));
  VrefTolLabel->setAccessibleName(QStringLiteral("Vref tolerance in percent"));

  FormRoMaxLabel = MakeLabel(this, "FormRoMaxLabel", QStringLiteral("RO ma&x"), {0, Row[3] + LabelDrop});
  FormRoMaxEdit = MakeEdit(this, "FormRoMaxEdit", QStringLiteral("10k"), {LeftBox, Row[3], LeftWidth, 21},
                           QStringLiteral("Output R Max"));
  FormRoMinLabel = MakeLabel(this, "FormRoMinLabel", QStringLiteral("RO &min"), {RightLabel, Row[3] + LabelDrop});
  FormRoMinEdit = MakeEdit(this, "FormRoMinEdit", QStringLiteral("1k"), {RightBox, Row[3], RightWidth, 21},
                           QStringLiteral("Output R Min"));
  for (QLineEdit* edit : {FormRoMaxEdit, FormRoMinEdit}) {
    edit->setMaxLength(6);
    // Letter code, as the Divider page's RO edits are read.
    ShowReadingOf(edit);
  }

  // Beside the form, made last as on the other pages. The Divider page's key for its Parts: the two pages never show together.
  FormPartsLabel = MakeLabel(this, "FormPartsLabel", QStringLiteral("Par&ts"), {122, Row[0] + LabelDrop});
  FormPartsSpin = MakePartsSpin(this, "FormPartsSpin", FormPartsLabel, {155, Row[0], 45, 21}, DefaultDividerParts,
                                TNetworkSearch::MaxPartCount, DefaultDividerParts);

  const std::pair<QLabel*, QLineEdit*> buddies[] = {
      {VoutLabel, VoutEdit},           {GainLabel, GainEdit},       {RatioKLabel, RatioKEdit},
      {VrefLabel, VrefEdit},           {PinCurrentLabel, PinCurrentEdit}, {VrefTolLabel, VrefTolEdit},
      {FormRoMaxLabel, FormRoMaxEdit}, {FormRoMinLabel, FormRoMinEdit}};
  for (const auto& [label, edit] : buddies) label->setBuddy(edit);

  // The form first, then what it is asked for, the range and the parts; a
  // hidden control drops out of the chain by itself.
  QWidget* const order[] = {FormKindCombo, VoutEdit,      GainEdit,      RatioKEdit,   VrefEdit,
                            PinCurrentEdit, VrefTolEdit, FormRoMaxEdit, FormRoMinEdit, FormPartsSpin};
  for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

  // Before the window's own connection, which recalculates with the inputs shown here.
  connect(FormKindCombo, &QComboBox::currentIndexChanged, this, [this] { ShowKind(); });
  ShowKind();
}

TLegFormKind TFormPage::Kind() const { return static_cast<TLegFormKind>(FormKindCombo->currentData().toInt()); }

void TFormPage::ShowKind() {
  const TLegFormKind kind = Kind();
  const bool feedback = kind == TLegFormKind::Feedback;
  for (QWidget* input : {static_cast<QWidget*>(VoutLabel), static_cast<QWidget*>(VoutEdit),
                         static_cast<QWidget*>(VrefLabel), static_cast<QWidget*>(VrefEdit),
                         static_cast<QWidget*>(PinCurrentLabel), static_cast<QWidget*>(PinCurrentEdit),
                         static_cast<QWidget*>(VrefTolLabel), static_cast<QWidget*>(VrefTolEdit)}) {
    input->setVisible(feedback);
  }
  GainLabel->setVisible(kind == TLegFormKind::Gain);
  GainEdit->setVisible(kind == TLegFormKind::Gain);
  RatioKLabel->setVisible(kind == TLegFormKind::Ratio);
  RatioKEdit->setVisible(kind == TLegFormKind::Ratio);
  if (header_) header_->model()->setHeaderData(AchievedSection, Qt::Horizontal, Text(AchievedHeading(kind)));
}

const TResultsHeader* TFormPage::ResultsHeader() const { return &FormHeader; }

void TFormPage::KeepResultsHeader(QHeaderView* strip) {
  header_ = strip;
  ShowKind();
}

QList<QWidget*> TFormPage::OtherValueEdits() const {
  return {FormKindCombo,  VoutEdit,      GainEdit,      RatioKEdit,   VrefEdit,
          PinCurrentEdit, VrefTolEdit,  FormRoMaxEdit, FormRoMinEdit, FormPartsSpin};
}

void TFormPage::Calculate(const TPageContext& context) { Job()->Run(context); }

std::optional<TPageJob> TFormPage::Job() {
  const TLegFormKind kind = Kind();
  const QLineEdit* target = kind == TLegFormKind::Feedback ? VoutEdit : kind == TLegFormKind::Gain ? GainEdit : RatioKEdit;
  const int parts = PartsCount(FormPartsSpin);
  TFormInputs inputs{kind,
                     Utf8Text(target),
                     Utf8Text(FormRoMaxEdit),
                     Utf8Text(FormRoMinEdit),
                     Utf8Text(VrefEdit),
                     Utf8Text(PinCurrentEdit),
                     Utf8Text(VrefTolEdit),
                     parts};
  return TPageJob{[inputs = std::move(inputs)](const TPageContext& context) { inputs.Run(context); },
                  parts > DefaultDividerParts};
}

} // namespace kelmora
