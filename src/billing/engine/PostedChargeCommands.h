#pragma once
// "Reprint" and "Revoke" of the posted-charges list: the checks, questions and sign-ins
// around the data unit's one revoke transaction, and the reprinted slip.
#include "foundation/admission/Admission.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QPushButton;
class PostedChargesList;
struct PostedLine;
struct RevokeSubject;
enum class RevokeOutcome;

// What a revoke of one posted line names: its charge slip, the line (item, quantity) and its
// amount. A posted charge is revoked line by line: each line is its own credit on the bill.
RevokeSubject PostedLineSubject(const PostedLine &line);
// What the nurse is told once the line is revoked: "NURSING CARE (NU01) of charge slip 0982 revoked."
QString PostedLineRevoked(const PostedLine &line);

// The words of a revoke's refusal by its outcome (RevokeRefusal, or a window's own).
using RevokeWords = QString (*)(RevokeOutcome);
// Whether the line may still be revoked as the tables stand (RevocableCharge by `verifier`);
// a refusal is told (Critical) in `words`. DbError reaches the caller.
bool RevocableNow(const QString &idNum, const PostedLine &line, const QString &verifier, RevokeWords words);
// What the revoke of the line came to: revoked, or its refusal (Critical) in `words`.
void TellChargeRevoke(RevokeOutcome outcome, const PostedLine &line, RevokeWords words);

// The post-charges window's header boxes as they stand.
struct PostedChargeHeader {
    QString hospNum, idNum, room, patient, age, sex, doctor;
    // The window's own patient values for the slip; none: the ward's current patient's.
    std::optional<QString> membership, company, admissionType;
    // The admission the window holds: what a revoke takes through the gate.
    std::optional<Admission> admission;
};

class PostedChargeCommands : public QObject {
    Q_OBJECT
public:
    using Header = std::function<PostedChargeHeader()>;

    // Wires "Reprint" and "Revoke" (none: the window offers no revoke).
    PostedChargeCommands(QObject *parent, PostedChargesList &list, QPushButton *reprint, QPushButton *revoke, Header header);

    // With IsPrintChargeSlip on, shows the current line's slip again marked "REPRINTED COPY"
    // with the line's date and poster. A failure shows the error notice; the window stays.
    void Reprint();
    // With printing off, Reprint tells the nurse instead of doing nothing.
    void setTellsPrintingOff(bool on) { m_tellsPrintingOff = on; }
    // Revokes the current line after its checks, the nurse's confirmation, her sign-in with a
    // reason and, with the setting on, a supervisor's; then reloads the list. Every refusal
    // writes nothing. A failure writes nothing, shows the error notice and keeps the window
    // and its list.
    void Revoke();

private:
    PostedChargesList &m_list;
    QPushButton *m_reprint, *m_revoke;
    Header m_header;
    bool m_tellsPrintingOff = false;
};
