#pragma once

#include "ui/app/AppState.h"
#include "ui/widgets/CostGrid.h"
#include "ui/widgets/FlatDialog.h"
#include "ui/widgets/Shapes.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QAction;

namespace vetrama {

class Dialogs;
class TUpDown;

// The task editor: a variant number, 3 to 5 cities and the cost grid. Its
// acceptance (the solve button, or a save) reads the grid into the problem
// state; it is hidden, not destroyed, between showings, so the grid keeps
// its texts. The grid's header row gives the cities' labels to the solver.
class TTaskForm final : public FlatDialog, public CityLabels
{
    Q_OBJECT

public:
    TTaskForm(QWidget *mainForm, ProblemState &problem, const Settings &settings, RandomEngine &random,
              Dialogs &dialogs);
    ~TTaskForm() override;

    // The text of the variant box, for the log's headings.
    [[nodiscard]] QString variantText() const;
    // The header cell of column city.
    [[nodiscard]] std::string label(int city) const override;

    [[nodiscard]] CostGridModel &costs() { return m_costs; }
    [[nodiscard]] const CostGridModel &costs() const { return m_costs; }

    void FormShow();
    void nCitiesChange();
    // "..." on the diagonal, where the editor then takes no typing; none
    // elsewhere.
    [[nodiscard]] QString CostsGetEditMask(int col, int row) const;
    void RandomBtnClick();
    void bbOKClick();
    void tbLoadClick();
    void tbSaveClick();
    void tbContextHelpClick();
    // Acceptance: the grid into CityCount, CostMatrix and SavedCostMatrix.
    // A bad cell shows its error box and gives false.
    [[nodiscard]] bool ReadTask();

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void buildLayout();
    [[nodiscard]] int shownCityCount() const;

    ProblemState &m_problem;
    const Settings &m_settings;
    RandomEngine &m_random;
    Dialogs &m_dialogs;
    CostGridModel m_costs;
    // The file dialogs remember, for the run, where the user went last.
    QString m_lastSaveFolder;
    QString m_lastOpenName;

    QLineEdit *nVariant = nullptr;
    TUpDown *udVariant = nullptr;
    QLineEdit *nCities = nullptr;
    TUpDown *udCities = nullptr;
    TCostGrid *Costs = nullptr;
    QPushButton *RandomBtn = nullptr;
    QPushButton *bbOK = nullptr;
    QPushButton *bbCancel = nullptr;
};

} // namespace vetrama
