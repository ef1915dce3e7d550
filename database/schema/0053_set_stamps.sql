-- SPDX-License-Identifier: GPL-3.0-or-later
-- Sets that are stored only when they are unchanged since a dialog read them (the commission shares
-- of a case, its charge method, a document's stored file) carry a stamp: any change of their rows
-- gives the stamp a new value (the backends' triggers), so a store compares the stamp it read and
-- refuses when another user changed the set in the meantime. An owner without a row was never
-- changed since the stamps were kept; it reads as the empty stamp.
CREATE TABLE s_set_stamp (
    set_name VARCHAR(32) NOT NULL,
    owner_guid VARCHAR(38) NOT NULL,
    stamp VARCHAR(38) NOT NULL,
    PRIMARY KEY (set_name, owner_guid)
);

-- A change of a set that must find the set as it was read reports here whether it did (written 1)
-- or not (written 0); a 0 raises the set's message (the backends' triggers), so the caller's whole
-- transaction rolls back and the user is told that another user changed it. No row is kept.
CREATE TABLE s_set_write_check (
    set_name VARCHAR(32) NOT NULL,
    written INTEGER NOT NULL
);
