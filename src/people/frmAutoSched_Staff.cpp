// The candidate list of "Schedule Events": scoring the chosen event's free staff, listing them best first, and
// with Auto Select and Auto Schedule the run that schedules event after event down the list.
#include "people/frmAutoSched.h"

#include "data/Data_Session.h"
#include "options/Globals.h"
#include "people/StaffScore.h"
#include "platform/ChoiceBox.h"
#include "platform/ListBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <memory>

void frmAutoSched::UpdateStaffList() {
    // The run is under way from the first event's scheduling on: a box it shows hands the activation back.
    const bool outermost = !running_;
    if (outermost && chAutoSelect->isChecked() && chAutoSched->isChecked() && Data::Session.PrivUpdate) running_ = true;
    // The run's reads and tickets belong to this call: they are written even if the window goes during the run.
    std::unique_ptr<StaffScore::Run> run;
    const QVariant weightSet = cbxParam->SelectedTag();
    if (outermost && running_ && eventID_ != 0 && weightSet.isValid()) {
        run = std::make_unique<StaffScore::Run>();
        run->Read(EventsFromChosen(), weightSet.toLongLong());
        run_ = run.get();
    }
    const QPointer<frmAutoSched> alive(this);
    const bool moveOn = ListCandidates();
    // Inside a run the run's loop moves on; only the outermost scoring drives it, so a long list costs one
    // level of calls rather than one per event.
    if (alive && !outermost) {
        moveOn_ = moveOn_ || moveOn;
        return;
    }
    if (alive && moveOn) {
        do {
            moveOn_ = false;
            SelectNextEvent();
        } while (alive && moveOn_);
    }
    if (run) {
        if (alive) run_ = nullptr;
        run->Write();
    }
    if (alive) running_ = false;
}

bool frmAutoSched::ListCandidates() {
    lstStaff->DeleteAllRows();
    lstStaff->SetHeadings({QString(), QStringLiteral("Name"), QStringLiteral("Score"), QStringLiteral("Skill")});
    const QVariant weightSet = cbxParam->SelectedTag();
    if (eventID_ == 0 || !weightSet.isValid()) return false;

    lblStaffNeeded->setText(QStringLiteral("Working..."));
    int howMany = StaffScore::NoChoice;
    for (int i = StaffScore::Minimum; i <= StaffScore::Maximum; ++i)
        if (radHowMany(i)->isChecked()) howMany = i;
    const bool inRun = run_ && run_->Covers(eventID_) && run_->ParamID() == weightSet.toLongLong();
    StaffScore::Result result =
        inRun ? run_->Score(eventID_, howMany) : StaffScore::Score(eventID_, weightSet.toLongLong(), howMany);
    if (result.outcome == StaffScore::Result::Failed) return false;
    if (result.outcome != StaffScore::Result::Scored) {
        lblStaffNeeded->setText(StaffScore::OutcomeText(result.outcome));
        Globals::ReadyCursor();
        return false;
    }

    QVector<StaffScore::Candidate>& candidates = result.candidates;
    StaffScore::SortBestFirst(candidates);
    QHash<qint64, QString> names;
    if (inRun) {
        for (const StaffScore::Candidate& c : candidates) names.insert(c.StaffID, run_->Name(c.StaffID));
    } else {
        QVector<qint64> ids;
        ids.reserve(candidates.size());
        for (const StaffScore::Candidate& c : candidates) ids << c.StaffID;
        if (!StaffScore::ReadStaffNames(ids, names)) return false;
    }
    // Rows go in already sorted: the score text would order -10 above -7 and 12345 below 9999.
    for (const StaffScore::Candidate& c : candidates) {
        const int row = lstStaff->AddRow({QString::number(c.StaffID), names.value(c.StaffID),
                                          StaffScore::ScoreText(c.Score), StaffScore::SkillText(c.Level, c.Interest)});
        lstStaff->SetCellTag(row, 2, c.Score);
    }
    lblStaffNeeded->setText(QStringLiteral("Select ") + QString::number(result.need));

    if (!chAutoSelect->isChecked()) {
        Globals::ReadyCursor();
        return false;
    }
    const int chosen = int(std::min<qint64>(result.need, lstStaff->RowCount()));
    for (int i = 0; i < chosen; ++i) lstStaff->topLevelItem(i)->setSelected(true);
    lstStaff_Change();
    // Auto Schedule is only offered with the update privilege.
    const bool schedule = chAutoSched->isChecked() && Data::Session.PrivUpdate;
    if (schedule && chosen > 0) ScheduleSelected();
    Globals::ReadyCursor();
    return schedule;
}
