#include "ui/windows/ClassSetForm.h"

#include "render/ClassSetFiles.h"
#include "render/Images.h"
#include "ui/app/Actions.h"
#include "ui/app/ClassSetJob.h"
#include "ui/app/Dialogs.h"
#include "ui/app/Hints.h"
#include "ui/app/LocaleFormat.h"
#include "ui/widgets/SpinField.h"

#include "io/Settings.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QShowEvent>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace vetrama {

namespace {

QString caption()
{
    return TClassSetForm::tr("Варианты для класса");
}

QWidget *filled(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    return widget;
}

TSpinField *spinField(const char *name, int minimum, int maximum, const QString &hint)
{
    auto *field = new TSpinField;
    field->setObjectName(QLatin1String(name));
    field->setRange(minimum, maximum);
    SetHint(*field, hint, Tooltip::Shown);
    return field;
}

} // namespace

TClassSetForm::TClassSetForm(const Settings &settings, Dialogs &dialogs, RandomEngine &random,
                             QWidget &mainWindow, Building building)
    : FlatDialog(&mainWindow)
    , m_settings(settings)
    , m_dialogs(dialogs)
    , m_random(random)
    , m_mainWindow(mainWindow)
    , m_job(new ClassSetJob(this))
{
    setObjectName(QStringLiteral("ClassSetForm"));
    // Not displayed: the dialog has no caption bar.
    setWindowTitle(caption());
    connect(m_job, &ClassSetJob::progressed, this, [this](int done, int total) {
        pbProgress->setRange(0, total);
        pbProgress->setValue(done);
    });
    connect(m_job, &ClassSetJob::finished, this, &TClassSetForm::setMade);
    if (building == Building::AtOnce)
        ensureBuilt();
}

void TClassSetForm::buildContent()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The blue stripe with the picture, and the white area with the fields.
    auto *top = new QHBoxLayout;
    top->setSpacing(0);
    auto *stripe = filled(new QLabel, StripeColour);
    stripe->setObjectName(QStringLiteral("iIcon"));
    stripe->setFixedWidth(137);
    static_cast<QLabel *>(stripe)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    static_cast<QLabel *>(stripe)->setPixmap(
        RenderPicture(QStringLiteral(":/settings/class-set.svg"), {105, 97}));
    stripe->setContentsMargins(0, 16, 0, 16);
    top->addWidget(stripe);

    auto *client = filled(new QWidget, palette().color(QPalette::Base));
    client->setObjectName(QStringLiteral("sClient"));
    auto *form = new QFormLayout(client);
    form->setContentsMargins(16, 16, 16, 16);
    form->setLabelAlignment(Qt::AlignLeft);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);

    buildFields(*form);
    top->addWidget(client, 1);
    outer->addLayout(top, 1);
    outer->addWidget(buildButtonRow());

    setTabOrder(sbFirst, sbCount);
    setTabOrder(sbCount, sbCities);
    setTabOrder(sbCities, sbMin);
    setTabOrder(sbMin, sbMax);
    setTabOrder(sbMax, sbForbidden);
    setTabOrder(sbForbidden, cbFilter);
    setTabOrder(cbFilter, eSeed);
    setTabOrder(eSeed, eFolder);
    setTabOrder(eFolder, bbBrowse);
    setTabOrder(bbBrowse, bbOK);
    setTabOrder(bbOK, bbCancel);
    setTabOrder(bbCancel, tbContextHelp);

    startAndWire();
    adjustSize();
    setFixedSize(sizeHint());
}

// The fields, each beside its label, in the white area.
void TClassSetForm::buildFields(QFormLayout &form)
{
    sbFirst = spinField("sbFirst", 1, MaxClassSetVariant, tr("Номер первого варианта набора"));
    sbCount = spinField("sbCount", 1, MaxClassSetCount, tr("Сколько вариантов составить"));
    sbCities = spinField("sbCities", 3, MaxCities, tr("Число городов в каждом варианте"));
    sbMin = spinField("sbMin", 0, MaxClassSetCost, tr("Наименьшая стоимость переезда"));
    sbMax = spinField("sbMax", 0, MaxClassSetCost, tr("Наибольшая стоимость переезда"));
    sbForbidden = spinField("sbForbidden", 0, static_cast<int>(MaxForbiddenShare * 100),
                            tr("Доля запрещенных переездов среди всех переездов между городами"));
    sbFirst->setValue(1);
    sbCount->setValue(30);
    sbCities->setValue(5);

    cbFilter = new QComboBox;
    cbFilter->setObjectName(QStringLiteral("cbFilter"));
    cbFilter->addItem(tr("любые"), int(ClassSetFilter::All));
    cbFilter->addItem(tr("решаемые одним спуском"), int(ClassSetFilter::ProvedByDescent));
    cbFilter->addItem(tr("требующие продолжения итераций"), int(ClassSetFilter::NeedsContinuation));
    SetHint(*cbFilter,
            tr("Оставлять все задачи, только те, оптимальность решения которых доказывает первый "
               "спуск, или только те, для которых нужно продолжить итерации"),
            Tooltip::Shown);

    eSeed = new QLineEdit;
    eSeed->setObjectName(QStringLiteral("eSeed"));
    eSeed->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,20}")), eSeed));
    SetHint(*eSeed,
            tr("Число, из которого составляется набор: с тем же числом и теми же параметрами "
               "получаются те же варианты"),
            Tooltip::Shown);

    eFolder = new QLineEdit;
    eFolder->setObjectName(QStringLiteral("eFolder"));
    eFolder->setMinimumWidth(220);
    SetHint(*eFolder, tr("Папка, в которую записываются файлы набора"), Tooltip::Shown);
    bbBrowse = new QPushButton(QIcon(ImageListIcon(ImageIndex::OpenFolder)), tr("Обзор..."));
    bbBrowse->setObjectName(QStringLiteral("bbBrowse"));
    bbBrowse->setAutoDefault(false);
    SetHint(*bbBrowse, tr("Выбрать папку для набора"), Tooltip::Shown);

    auto *costs = new QHBoxLayout;
    costs->setContentsMargins(0, 0, 0, 0);
    auto *lTo = new QLabel(tr("до"));
    lTo->setObjectName(QStringLiteral("lTo"));
    costs->addWidget(sbMin, 1);
    costs->addWidget(lTo);
    costs->addWidget(sbMax, 1);
    lTo->setBuddy(sbMax);
    sbMin->setFieldName(tr("Стоимости от"));
    sbMax->setFieldName(tr("Стоимости до"));
    auto *folder = new QHBoxLayout;
    folder->setContentsMargins(0, 0, 0, 0);
    folder->addWidget(eFolder, 1);
    folder->addWidget(bbBrowse);

    const auto row = [&](const QString &text, const char *name, QWidget *field, QLayout *fields = nullptr) {
        auto *label = new QLabel(text);
        label->setObjectName(QLatin1String(name));
        if (field)
            label->setBuddy(field);
        // The box inside a spin field is what takes the focus: it is named
        // by its label, as a buddy is.
        if (auto *spin = qobject_cast<TSpinField *>(field); spin && spin->edit()->accessibleName().isEmpty())
            spin->setFieldName(QString(text).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
        if (fields)
            form.addRow(label, fields);
        else
            form.addRow(label, field);
    };
    row(tr("&Первый вариант:"), "lFirst", sbFirst);
    row(tr("&Число вариантов:"), "lCount", sbCount);
    row(tr("&Городов:"), "lCities", sbCities);
    row(tr("&Стоимости от:"), "lCosts", sbMin, costs);
    auto *forbidden = new QHBoxLayout;
    forbidden->setContentsMargins(0, 0, 0, 0);
    forbidden->addWidget(sbForbidden, 1);
    auto *lPercent = new QLabel(QStringLiteral("%"));
    lPercent->setObjectName(QStringLiteral("lPercent"));
    forbidden->addWidget(lPercent);
    row(tr("&Запрещенных переездов:"), "lForbidden", sbForbidden, forbidden);
    row(tr("&Задачи:"), "lFilter", cbFilter);
    row(tr("Ч&исло набора:"), "lSeed", eSeed);
    row(tr("П&апка:"), "lFolder", eFolder, folder);
}

// The button row: help, the hint or the progress, OK and Cancel.
QWidget *TClassSetForm::buildButtonRow()
{
    auto *buttons = filled(new QWidget, palette().color(QPalette::Button));
    buttons->setObjectName(QStringLiteral("sButtons"));
    auto *row2 = new QHBoxLayout(buttons);
    row2->setContentsMargins(9, 7, 8, 7);
    tbContextHelp = MakeHelpButton();
    lHint = new QLabel;
    lHint->setObjectName(QStringLiteral("lHint"));
    lHint->setWordWrap(true);
    pbProgress = new QProgressBar;
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setTextVisible(true);
    pbProgress->hide();
    bbOK = new QPushButton(SolveGlyph(), tr("Создать"));
    bbOK->setObjectName(QStringLiteral("bbOK"));
    bbOK->setDefault(true);
    bbOK->setCursor(Qt::PointingHandCursor);
    SetHint(*bbOK, tr("Составить варианты и записать их файлы в папку"), Tooltip::Hidden);
    bbCancel = new QPushButton(CloseGlyph(), tr("Отмена"));
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    bbCancel->setCursor(Qt::PointingHandCursor);
    SetHint(*bbCancel, tr("Закрыть окно; во время работы - прервать ее, ничего не записав"), Tooltip::Hidden);
    row2->addWidget(tbContextHelp);
    row2->addWidget(lHint, 1);
    row2->addWidget(pbProgress, 1);
    row2->addWidget(bbOK);
    row2->addWidget(bbCancel);
    return buttons;
}

// The fields' first values, and the buttons' and keys' commands.
void TClassSetForm::startAndWire()
{
    // The costs the editor's random fill uses, as far as a set's tables
    // can show them.
    sbMin->setValue(std::clamp<std::int32_t>(m_settings.RandMin, 0, MaxClassSetCost));
    sbMax->setValue(std::clamp<std::int32_t>(m_settings.RandMax, 0, MaxClassSetCost));
    eFolder->setText(QDir::toNativeSeparators(
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(tr("Варианты"))));
    drawNewSeed();

    connect(bbOK, &QPushButton::clicked, this, &TClassSetForm::bbOKClick);
    connect(bbCancel, &QPushButton::clicked, this, &TClassSetForm::bbCancelClick);
    connect(bbBrowse, &QPushButton::clicked, this, &TClassSetForm::bbBrowseClick);
    const auto help = [this] { m_dialogs.help().showContext(HelpContext::ClassSet); };
    connect(tbContextHelp, &QToolButton::clicked, this, help);
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, help);
}

void TClassSetForm::showEvent(QShowEvent *event)
{
    if (!event->spontaneous() && !m_shownBefore) {
        m_shownBefore = true;
        centreOverOnce(m_mainWindow);
        sbFirst->setFocus();
    }
    if (!event->spontaneous())
        lHint->clear();
    FlatDialog::showEvent(event);
}

void TClassSetForm::drawNewSeed()
{
    // Two 32-bit draws of the program's generator make a seed of 64 bits.
    const std::uint64_t high = m_random();
    eSeed->setText(QString::number((high << 32) | std::uint64_t(m_random())));
}

std::optional<ClassSetParameters> TClassSetForm::parameters() const
{
    const std::optional<std::uint64_t> seed = ParseClassSetSeed(eSeed->text().toStdString());
    if (!seed)
        return std::nullopt;
    ClassSetParameters parameters;
    parameters.firstVariant = sbFirst->value();
    parameters.count = sbCount->value();
    parameters.cities = sbCities->value();
    parameters.costMin = sbMin->value();
    parameters.costMax = sbMax->value();
    parameters.forbiddenShare = sbForbidden->value() / 100.0;
    parameters.seed = *seed;
    parameters.filter = static_cast<ClassSetFilter>(cbFilter->currentData().toInt());
    // The answers follow the conventions the parameters dialog set.
    parameters.rules = m_settings.Rules;
    return parameters;
}

void TClassSetForm::bbOKClick()
{
    if (m_running)
        return;
    const std::optional<ClassSetParameters> chosen = parameters();
    if (!chosen) {
        ShowErrorBox(m_dialogs, this,
                     tr("Число набора должно быть целым числом от 0 до %1.")
                         .arg(std::numeric_limits<std::uint64_t>::max()));
        eSeed->setFocus();
        return;
    }
    if (const auto checked = CheckClassSetParameters(*chosen); const auto *problem = checked.failure()) {
        ShowErrorBox(m_dialogs, this, QString::fromStdString(*problem));
        return;
    }
    const QString typed = eFolder->text().trimmed();
    if (typed.isEmpty()) {
        ShowErrorBox(m_dialogs, this, tr("Укажите папку, в которую записать набор."));
        eFolder->setFocus();
        return;
    }
    const QString folder = QFileInfo(QDir::fromNativeSeparators(typed)).absoluteFilePath();
    bool overwrite = false;
    if (!CheckClassSetFolder(folder, false).ok()) {
        // A folder that only holds files may take the set if the user says
        // so; anything else is refused as it is.
        if (const auto rechecked = CheckClassSetFolder(folder, true);
            const auto *still = rechecked.failure()) {
            ShowErrorBox(m_dialogs, this, *still);
            return;
        }
        const QString question = tr("В папке %1 уже есть файлы. Записать набор в нее? Файлы "
                                    "набора с теми же именами будут заменены, другие файлы "
                                    "останутся.")
                                     .arg(QDir::toNativeSeparators(folder));
        if (!m_dialogs.askYesNo(this, question))
            return;
        overwrite = true;
    }
    makeSet(*chosen, folder, overwrite);
}

void TClassSetForm::makeSet(const ClassSetParameters &parameters, const QString &folder, bool overwrite)
{
    ClassSetWriteOptions options;
    options.overwrite = overwrite;
    options.settings = m_settings;
    options.format = LocaleNumberFormat();
    options.language = WindowsMessageLanguage();
    m_folder = folder;
    setRunning(true);
    pbProgress->setValue(0);
    (void) m_job->start(parameters, folder, options);
}

void TClassSetForm::setMade(const ClassSetMade &made)
{
    setRunning(false);
    switch (made.status) {
    case ClassSetWriteStatus::Cancelled:
        lHint->setText(tr("Работа прервана, файлы не записаны."));
        break;
    case ClassSetWriteStatus::Refused:
        ShowErrorBox(m_dialogs, this, made.message);
        break;
    case ClassSetWriteStatus::Failed:
        ReportFailure(m_dialogs, this, made.message);
        break;
    case ClassSetWriteStatus::Written:
        offerFolder(made);
        break;
    }
    emit workEnded();
}

void TClassSetForm::offerFolder(const ClassSetMade &made)
{
    // The next set is another one unless the user asks for this one again.
    drawNewSeed();
    const QString done
        = tr("Набор из %n вар. записан в папку %1. Открыть папку?", nullptr, int(made.set.variants.size()))
              .arg(QDir::toNativeSeparators(m_folder));
    if (m_dialogs.askYesNo(this, done))
        m_dialogs.openFolder(m_folder);
    accept();
}

void TClassSetForm::setRunning(bool running)
{
    m_running = running;
    for (QWidget *field : std::initializer_list<QWidget *>{
             sbFirst, sbCount, sbCities, sbMin, sbMax, sbForbidden, cbFilter, eSeed, eFolder, bbBrowse, bbOK})
        field->setEnabled(!running);
    lHint->setVisible(!running);
    pbProgress->setVisible(running);
    if (running) {
        lHint->clear();
        bbCancel->setFocus();
    }
}

void TClassSetForm::bbCancelClick()
{
    if (m_running)
        m_job->cancel();
    else
        reject();
}

void TClassSetForm::reject()
{
    // Escape or closing while the set is made stops the work; the window
    // closes only when nothing runs.
    if (m_running) {
        m_job->cancel();
        return;
    }
    FlatDialog::reject();
}

void TClassSetForm::bbBrowseClick()
{
    const QString start = QDir::fromNativeSeparators(eFolder->text().trimmed());
    const QString chosen = m_dialogs.getExistingDirectory(this, tr("Папка для набора"), start);
    if (!chosen.isEmpty())
        eFolder->setText(QDir::toNativeSeparators(chosen));
}

} // namespace vetrama
