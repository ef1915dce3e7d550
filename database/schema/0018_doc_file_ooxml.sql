-- SPDX-License-Identifier: GPL-3.0-or-later
-- Word and Excel documents are filled as .docx/.xlsx only: the blank document of a type is
-- "blank_" + _code_ + ".dat" in the system data folder, and the legacy binary forms can no longer be
-- filled in place. A firm whose list still names the old extensions gets the new ones; the stored
-- .doc/.xls files are converted apart, by the docmigrate tool.
UPDATE s_s_doc_file_type SET _code_ = 'docx' WHERE _type_ = 1 AND lower(_code_) = 'doc';
UPDATE s_s_doc_file_type SET _code_ = 'xlsx' WHERE _type_ = 2 AND lower(_code_) = 'xls';
