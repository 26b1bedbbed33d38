// The range check of typed instants.
#include "served_dates.h"

#include "vemar_constants.h"

std::string served_dates_problem(double jd_ut)
{
    if (vemar_julian_day_served(jd_ut))
        return std::string();
    return std::string("outside the dates served, ") + vemar_served_dates_text;
}
