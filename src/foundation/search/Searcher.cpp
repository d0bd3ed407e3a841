/*
 * Resolves a typed code to a code and description: the direct Find function is tried first, and
 * the shared frmSearcher pick list is opened when the result is ambiguous. Code and Description
 * change only on a successful answer.
 */
#include "foundation/search/Searcher.h"
#include "foundation/ErrorNotice.h"
#include "foundation/search/SearchData.h"
#include "foundation/search/frmSearcher.h"
#include "platform/db/Recordset.h"
#include "platform/ui/MessageBox.h"

template <class Find>
bool clssearcher::lookUp(const QString &text, Find find, const QString &noRow, const QString &caption, const QString &query,
                         bool emptyOpensDialog)
{
    try {
        // If the hospital look-up is given an empty text, it skips the direct query and opens the
        // pick list straight away.
        if (!(emptyOpensDialog && text.isEmpty())) {
            const db::Recordset rs = find(text);
            if (rs.RecordCount() == 1) {
                m_code = rs["Code"].text();
                m_description = rs["Description"].text();
                return true;
            }
            // With several rows, control falls through to the dialog below.
            if (rs.isEmpty()) {
                ui::MsgBox(noRow, ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Notification"));
                return false;
            }
        }
        // One dialog instance is shared by all look-ups, so each call must reset its caption,
        // criteria, template and hospital number before exec().
        frmSearcher &dialog = frmSearcher::instance();
        dialog.setSearchCaption(caption);
        dialog.setCriteria(text);
        dialog.setQuery(query);
        dialog.setHospNum(m_hospNum);
        dialog.exec();
        if (!dialog.Valid())
            return false;
        m_code = dialog.Code();
        m_description = dialog.Description();
        return true;
    } catch (const std::exception &e) {
        ShowErrorNotice(e);
        return false;
    }
}

bool clssearcher::SearchAdmissionType(const QString &text)
{
    return lookUp(text, FindAdmissionTypes, QStringLiteral("Invalid code."), QStringLiteral("Admission Types"),
                  kAdmissionTypeSearch, false);
}

bool clssearcher::SearchVessel(const QString &text)
{
    // The dialog's template lists every vessel by code, unlike FindVessels, which filters by name.
    return lookUp(text, FindVessels, QStringLiteral("Invalid code."), QStringLiteral("Vessels"), kVesselSearch, false);
}

bool clssearcher::SearchHospital(const QString &text)
{
    return lookUp(text, FindHospitals, QStringLiteral("No record found."), QStringLiteral("Hospitals"), kHospitalSearch, true);
}
