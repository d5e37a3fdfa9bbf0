-- An account number: three characters, then analytic segments, each after a dash.
CREATE TYPE TKonto FROM varchar(50)
GO
-- One analytic segment; the longest that fits behind a synthetic account and its dash.
CREATE TYPE TAnalityka FROM varchar(46)
GO
-- The name of an account, and of anything that an account can be named after.
CREATE TYPE TNazwa FROM varchar(255)
GO
CREATE TYPE TSymbol FROM varchar(20)
GO
-- An ISO 4217 currency code.
CREATE TYPE TWaluta FROM varchar(3)
GO
