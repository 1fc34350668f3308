#pragma once

class OrvRequestError;
class TemplateViewController;

// A server's refusal of what a page shows, shown where the content would be: the server's
// message in the page's empty view, so that the page never stands blank. A failed transfer is
// no refusal and shows nothing here.
class TemplateRefusal {
  public:
    static void show(TemplateViewController& page, const OrvRequestError& error);
};
