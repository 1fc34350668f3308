/*
 * Binds each JSON key of a questionnaire to the member that holds it, in the one table the base
 * class asks for through keyTable().
 */
#include "app/evaluation/model/KibQuestionnaire.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& KibQuestionnaire::keyTable() const {
    using Q = KibQuestionnaire;
    // Function-local static, built on the first call and shared by every instance, so entries name
    // members, not objects.
    static const ModelKeyTable table = ModelKeyTable("KibQuestionnaire")
                                           .key("proj_id", &Q::proj_id_)
                                           .key("question_name", &Q::question_name_)
                                           .key("status", &Q::status_)
                                           .key("peopleCountAll", &Q::peopleCountAll_)
                                           .key("referenceRate", &Q::referenceRate_)
                                           .key("title", &Q::title_)
                                           .key("url", &Q::url_);
    return table;
}
