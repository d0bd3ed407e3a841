#pragma once
#include <QString>

// One home care plan interpretation as the sheets take it over.
struct HomeCarePlan {
    QString code, description, activityLevel, dietInstruction, treatment, whatToObserve, consideration;
};

// The seven home care plan boxes of a discharge instructions sheet (txtDescID, txtSearch,
// txtActivityLevel, txtDietInstructions, txtTreatments, txtObserve, txtConsideration), which
// frmSearchHCP fills with the plan picked. Each sheet implements it.
class HomeCarePlanTarget {
public:
    virtual ~HomeCarePlanTarget() = default;
    virtual void setHomeCarePlan(const HomeCarePlan &plan) = 0;
};
