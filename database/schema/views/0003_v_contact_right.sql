-- SPDX-License-Identifier: GPL-3.0-or-later
-- One row per right a person holds on a contact: contact_guid, user_guid (NULL for an employee without
-- a user and for the empty employee), emp_guid ('' for the empty employee; NULL or '' for a user
-- without an employee), res_uid (the lower-case key) and via. A right that comes more than one way has
-- a row for each: readers ask whether one exists. A granted node gives its own key and the view right
-- of its section: the card shows a section by its view right and saves it by its edit rights, so an
-- edit right alone would store empty boxes. "pco.AccValidateRes" answers type 2 by it.
CREATE VIEW v_contact_right AS
SELECT h.contact_guid, h.user_guid, h.emp_guid, f.res_uid, h.via
FROM v_contact_grant h
JOIN s_sys_res_func f ON f._type_ = 2 AND f.res_uid IS NOT NULL
  AND (f.path_str = h.path_str
       OR (substr(h.path_str, 1, length(f.path_str)) = f.path_str
           AND substr(f.res_uid, length(f.res_uid) - 4) = '.view'));
